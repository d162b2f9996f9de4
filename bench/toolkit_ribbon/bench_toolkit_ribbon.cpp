// Figures of the ribbon: panel ladders and layouts, the category's width distribution and the
// gallery.
#include "QVTPVisualManager.h"
#include "bench_ribbon.h"

int main()
{
    CQVTPVisualManager::GetInstance();
    BenchPanels();
    BenchCategoryDistribution();
    BenchGallery();
    BenchGalleryDropDown();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
