// Figures of the ribbon: the category's width distribution and the gallery.
#include "QVTPVisualManager.h"
#include "bench_ribbon.h"

int main()
{
    CQVTPVisualManager::GetInstance();
    BenchCategoryDistribution();
    BenchGallery();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
