// The drawing interface's factory, resource list and image adjustment.
#include "QVTPGraphicsManagerD2D.h"
#include "QVTPGraphicsManagerGDI.h"

#include "canvas.h"
#include "recording_manager.h"

#include <gtest/gtest.h>

#include <memory>

TEST(GraphicsManager, FactoryKinds)
{
    // Kind 0 asks for Direct2D; 1 is GDI; anything else is no manager.
    const struct
    {
        int kind;
        BOOL fallback;
        int expectedType; // 0: no manager
    } cases[] = {
        {0, TRUE, 2}, {0, FALSE, 2}, {1, FALSE, 1}, {1, TRUE, 1}, {2, TRUE, 2}, {2, FALSE, 2}, {3, TRUE, 0},
        {-1, TRUE, 0},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CQVTPGraphicsManager> manager(CQVTPGraphicsManager::Create(c.kind, c.fallback, NULL));
        EXPECT_EQ(manager ? manager->GetType() : 0, c.expectedType) << c.kind << " " << c.fallback;
        if (manager)
        {
            EXPECT_TRUE(manager->IsKindOf(c.expectedType == 1 ? RUNTIME_CLASS(CQVTPGraphicsManagerGDI)
                                                               : RUNTIME_CLASS(CQVTPGraphicsManagerD2D)));
        }
    }

    // The process switch answers every Direct2D request with GDI, with or without fall-back.
    CQVTPGraphicsManager::ForceGDI(TRUE);
    std::unique_ptr<CQVTPGraphicsManager> forced(CQVTPGraphicsManager::Create(0, TRUE, NULL));
    std::unique_ptr<CQVTPGraphicsManager> forcedStrict(CQVTPGraphicsManager::Create(2, FALSE, NULL));
    CQVTPGraphicsManager::ForceGDI(FALSE);
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(forced->GetType(), 1);
    ASSERT_NE(forcedStrict, nullptr);
    EXPECT_EQ(forcedStrict->GetType(), 1);

    // Dynamic creation builds the GDI back end as the factory does.
    std::unique_ptr<CObject> dynamic(RUNTIME_CLASS(CQVTPGraphicsManagerGDI)->CreateObject());
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(static_cast<CQVTPGraphicsManager*>(dynamic.get())->GetType(), 1);
}

TEST(GraphicsManager, DestroyAllResourcesNullsEveryHandle)
{
    RecordingManager m;
    CQVTPBrush a(CQVTPColor(1, 0, 0, 1)), b(CQVTPColor(0, 1, 0, 1));
    CQVTPImage image(7);
    m.CreateBrush(a);
    m.CreateBrush(b);
    m.CreateImage(image);
    EXPECT_EQ(m.GetResourceCount(), 3);
    m.DestroyAllResources(FALSE);
    EXPECT_EQ(m.GetResourceCount(), 0);
    EXPECT_TRUE(a.IsNull() && b.IsNull() && image.IsNull());
    EXPECT_EQ(m.destroyed, 3);
    EXPECT_EQ(a.GetManager(), nullptr);
}

TEST(GraphicsManager, AdjustImage)
{
    RecordingManager m;
    Canvas c(4, 4, 0xFFFFFFFF);
    CQVTPImage plain(5);
    EXPECT_FALSE(m.AdjustImage(plain, c.bitmap()));
    EXPECT_EQ(c.At(0, 0), 0xFFFFFFFFu);
    EXPECT_FALSE(m.AdjustImage(CQVTPImage(), c.bitmap()));
    EXPECT_FALSE(m.AdjustImage(plain, NULL));

    CQVTPImage darker(5);
    darker.MakeDarker(0.5); // half way to black
    EXPECT_TRUE(m.AdjustImage(darker, c.bitmap()));
    const BYTE v = GetRValue(c.Color(1, 1));
    EXPECT_GE(v, 127);
    EXPECT_LE(v, 128);

    // Pale images are left to the back ends.
    Canvas p(4, 4, 0xFF336699);
    CQVTPImage pale(5);
    pale.MakePale(0.5);
    EXPECT_FALSE(m.AdjustImage(pale, p.bitmap()));
    EXPECT_EQ(p.At(0, 0), 0xFF336699u);
}
