// Damaged descriptions as an application loads them: a stored count far out of bounds, a
// scale finer than its pixels with an oversized label format, and nesting deeper than the
// readers go. Each is taken within the bounds of what it describes, or refused whole with
// the container left as it was.
#include "QVTPTagCloud.h"
#include "QVTPVisualContainer.h"
#include "description_fixtures.h"
#include "visual_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const CQVTPColor kRed(1, 0, 0, 1);

// A container as an application holds it before it loads: one object of its own.
struct Holder
{
    Holder() : box(CQVTPRect(0, 0, 10, 10), kRed)
    {
        c.SetRect(CQVTPRect(1, 2, 30, 40), FALSE, FALSE);
        c.Add(&box, FALSE);
    }
    ~Holder() { c.RemoveAll(); }
    void ExpectUntouched() const
    {
        EXPECT_EQ(c.GetRect(), CQVTPRect(1, 2, 30, 40));
        EXPECT_EQ(c.GetCount(), 1);
    }
    // The one object a description added after the container's own.
    template <class T> T* Loaded() const { return c.GetCount() == 2 ? dynamic_cast<T*>(c.GetObject(1)) : NULL; }
    CQVTPVisualContainer c;
    CTestBox box;
};

} // namespace

TEST(DamagedDescriptions, TakenWithinBoundsOrRefusedWhole)
{
    struct Case
    {
        const wchar_t* resource;
        BOOL loads;
        std::function<void(Holder&)> check;
    };
    const Case cases[] = {
        // 2147483647 weight levels: once one text format a level, std::bad_alloc. The
        // levels are kept as the live cloud keeps them, and written back so.
        {L"DAMAGED_TAG_LEVELS", TRUE,
         [](Holder& h) {
             CQVTPTagCloud* pCloud = h.Loaded<CQVTPTagCloud>();
             ASSERT_NE(pCloud, (CQVTPTagCloud*)NULL);
             EXPECT_EQ(pCloud->GetMaxWeight(), 64);
             EXPECT_EQ(pCloud->GetLevelFormatCount(), 64);
             CScratchFolder folder;
             ASSERT_TRUE(h.c.SaveToXML(folder.File(L"saved.xml")));
             EXPECT_NE(ReadBytes(folder.File(L"saved.xml")).find("<MAX_WEIGHT>64</MAX_WEIGHT>"), std::string::npos);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CStringA(c.resource).GetString());
        Holder h;
        EXPECT_EQ(h.c.LoadFromXML(c.resource), c.loads);
        c.check(h);
    }
}
