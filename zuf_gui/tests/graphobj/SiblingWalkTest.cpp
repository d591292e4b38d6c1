// The walks of clipping and hiding over long sibling lists pass the objects
// that are no graphic objects (a layer's resource manager among the views):
// those show and hide nothing. Two screens hold the same views in the same
// order, one with such objects between them, at the bottom and at the top
// of every list; after every step of a seeded random sequence of moves,
// hides, shows and z-order changes, every view's clip, cover and exposed
// regions and the dirty region must be the same in both.

#include "GraphObjectTestSupport.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UGraphGroup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kWalkW = 400;
constexpr int kWalkH = 300;

std::vector<__RECT> WalkRects(const URegion& region)
{
    std::vector<__RECT> rects;
    for (const _CLIPRECT* r = region.head; r != nullptr; r = r->next)
        rects.push_back(r->rc);
    return rects;
}

bool WalkSameRegion(const URegion& a, const URegion& b)
{
    const std::vector<__RECT> ra = WalkRects(a), rb = WalkRects(b);
    if (ra.size() != rb.size())
        return false;
    for (size_t i = 0; i < ra.size(); ++i)
        if (ra[i].left != rb[i].left || ra[i].top != rb[i].top || ra[i].right != rb[i].right ||
            ra[i].bottom != rb[i].bottom)
            return false;
    return true;
}

// One screen of views, with or without objects that are no graphic objects.
struct WalkScene
{
    WalkScene(unsigned seed, bool withPlainObjects) : screen(std::make_unique<TestScreen>(kWalkW, kWalkH))
    {
        std::mt19937 rng(seed);
        auto rand = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto plain = [&](UObject* parent) {
            if (withPlainObjects)
                new UObject(parent, 0);
        };
        std::vector<UGraphObject*> groups;
        plain(screen.get()); // the bottom of the screen's list
        for (int i = 0; i < 120; ++i)
        {
            UGraphObject* parent = screen.get();
            if (!groups.empty() && rand(0, 3) == 0)
                parent = groups[rand(0, static_cast<int>(groups.size()) - 1)];
            const int x = rand(0, kWalkW - 30), y = rand(0, kWalkH - 20);
            if (rand(0, 11) == 0)
            {
                auto* group = new UGraphGroup(parent, 0, static_cast<short>(x), static_cast<short>(y));
                plain(group);
                groups.push_back(group);
                objects.push_back(group);
                continue;
            }
            auto* view = new URectView(parent, 0, static_cast<short>(x), static_cast<short>(y),
                                       static_cast<short>(rand(10, 90)), static_cast<short>(rand(8, 70)));
            if (rand(0, 7) == 0)
                view->SetTransparentToParent(true);
            else if (rand(0, 7) == 0)
                view->SetTransparent(true);
            objects.push_back(view);
            if (rand(0, 4) == 0)
                plain(parent);
        }
        for (UGraphObject* group : groups)
            plain(group); // the top of each group's list
        plain(screen.get());
        screen->Show();
        screen->GetSysDirtyRegion()->Empty();
    }

    // No host: two screens under hosts would share a screen id.
    std::unique_ptr<TestScreen> screen;
    std::vector<UGraphObject*> objects;
};

// The same step on object k of both scenes; what it was, for messages.
std::string WalkStep(std::mt19937& rng, WalkScene& a, WalkScene& b)
{
    const int k = std::uniform_int_distribution<int>(0, static_cast<int>(a.objects.size()) - 1)(rng);
    const int kind = std::uniform_int_distribution<int>(0, 5)(rng);
    const short x = static_cast<short>(std::uniform_int_distribution<int>(-20, kWalkW - 20)(rng));
    const short y = static_cast<short>(std::uniform_int_distribution<int>(-20, kWalkH - 20)(rng));
    for (WalkScene* s : {&a, &b})
    {
        UGraphObject* o = s->objects[k];
        switch (kind)
        {
        case 0:
        case 1: o->SetPosi(x, y); break;
        case 2: o->Hide(); break;
        case 3: o->Show(); break;
        case 4: o->PopToTop(); break;
        default: o->PushToBottom(); break;
        }
    }
    return "object " + std::to_string(k) + " step " + std::to_string(kind);
}

class SiblingWalkTest : public MainTaskTest
{
protected:
    ScopedClipRectPool pool{1 << 16};
};
} // namespace

TEST_F(SiblingWalkTest, ObjectsThatAreNoGraphicObjectsChangeNoRegion)
{
    ScopedAssertRecorder asserts;
    for (unsigned seed : {3u, 73u})
    {
        WalkScene plainless(seed, false);
        WalkScene mixed(seed, true);
        std::mt19937 rng(seed + 1);
        for (int step = 0; step < 150; ++step)
        {
            const std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " +
                                     WalkStep(rng, plainless, mixed);
            ASSERT_TRUE(WalkSameRegion(*plainless.screen->GetSysDirtyRegion(), *mixed.screen->GetSysDirtyRegion()))
                << what << ": dirty region";
            ASSERT_TRUE(WalkSameRegion(plainless.screen->GetExposedRegion(), mixed.screen->GetExposedRegion()))
                << what << ": the screen's exposed region";
            for (size_t i = 0; i < plainless.objects.size(); ++i)
            {
                UGraphObject* p = plainless.objects[i];
                UGraphObject* m = mixed.objects[i];
                ASSERT_EQ(p->IsVisible(), m->IsVisible()) << what << ", object " << i;
                ASSERT_TRUE(WalkSameRegion(p->GetClipRegion(), m->GetClipRegion())) << what << ", clip of " << i;
                ASSERT_TRUE(WalkSameRegion(p->GetCoverRegion(), m->GetCoverRegion())) << what << ", cover of " << i;
                ASSERT_TRUE(WalkSameRegion(p->GetExposedRegion(), m->GetExposedRegion()))
                    << what << ", exposed region of " << i;
            }
            plainless.screen->GetSysDirtyRegion()->Empty();
            mixed.screen->GetSysDirtyRegion()->Empty();
        }
    }
    EXPECT_EQ(asserts.Count(), 0u);
    for (const std::string& reported : asserts.Reported())
        ADD_FAILURE() << reported;
}
