#include "MouseTreeSupport.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "UGraphGroup.h"
#include "UGraphObjectNormalState.h"
#include "UObjectUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
class MouseDispatch : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pRoot = std::make_unique<UObject>(nullptr, 0);
    }
    void TearDown() override
    {
        m_pRoot.reset();
        MainTaskTest::TearDown();
    }

    ScopedClipRectPool pool{8192};
    ScopedAssertRecorder asserts;
    std::vector<std::string> log;
    // Where the message manager would be: the screen's parent.
    std::unique_ptr<UObject> m_pRoot;
};

// Notes every publication of a taken mouse message.
class TakenListener : public UObject
{
public:
    TakenListener() : UObject(nullptr, 0) { SubscribeMessage(PUB_MOUSE_MSG_TAKEN); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        const auto* taken = reinterpret_cast<const UMessage*>(static_cast<intptr_t>(msg->LParam));
        ids.push_back(taken->Message);
    }
    std::vector<int> ids;
};

// Every graphic object of a subtree, the root excluded.
void CollectGraph(UGraphObject* root, std::vector<UGraphObject*>& out)
{
    UObjectData* child = root->FirstChild();
    if (child == nullptr)
        return;
    UObjectData* first = child;
    do
    {
        auto* object = static_cast<UObject*>(child);
        if (object->IsGraphObject())
        {
            out.push_back(static_cast<UGraphObject*>(object));
            CollectGraph(static_cast<UGraphObject*>(object), out);
        }
        child = child->Next();
    } while (child != first);
}

// Brute force: of every shown object that is not mouse transparent and whose
// clip region holds the point, the one painted last; the screen when none.
UGraphObject* ObjectUnder(UGraphObject* screen, short x, short y)
{
    std::vector<UGraphObject*> all;
    CollectGraph(screen, all);
    UGraphObject* best = nullptr;
    for (UGraphObject* object : all)
    {
        if (!object->IsVisible() || object->GetMouseTransparent() || !object->GetClipRegion().PtInRegion(x, y))
            continue;
        if (best == nullptr || ZOrder_LessThan(best, object, screen))
            best = object;
    }
    return best != nullptr ? best : screen;
}

std::string NameOf(UGraphObject* object)
{
    if (auto* view = dynamic_cast<MouseView*>(object))
        return view->Name();
    return object->IsScreen() ? "screen" : "group";
}
} // namespace

// --- hit test, entering and leaving ----------------------------------------------------------

TEST_F(MouseDispatch, EveryMoveReachesTheDeepestTopmostObjectUnderTheCursorAndOnlyIt)
{
    for (unsigned seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        MouseScreen screen(m_pRoot.get(), &log);
        screen.Show();

        // About fifty overlapping views, areaed groups, groups without area
        // and mouse-transparent views, nested up to four deep.
        std::vector<UGraphObject*> containers{&screen};
        std::vector<UGraphObject*> objects;
        std::vector<int> depth{0};
        for (int i = 0; i < 50; ++i)
        {
            const size_t p = static_cast<size_t>(pick(0, static_cast<int>(containers.size()) - 1));
            UGraphObject* parent = containers[p];
            const int kind = pick(0, 9);
            const auto x = static_cast<short>(pick(-40, 400));
            const auto y = static_cast<short>(pick(-40, 300));
            const auto w = static_cast<short>(pick(10, 300));
            const auto h = static_cast<short>(pick(10, 250));
            UGraphObject* object;
            if (kind == 0)
                object = new UGraphGroup(parent, 0, x, y);
            else if (kind == 1)
                object = new UGraphGroup(parent, 0, x, y, w, h);
            else
            {
                object = new MouseView(parent, "v" + std::to_string(i), x, y, w, h, &log);
                if (kind == 2)
                    object->InitMouseTransparent(true);
            }
            objects.push_back(object);
            if (depth[p] < 4)
            {
                containers.push_back(object);
                depth.push_back(depth[p] + 1);
            }
        }
        for (UGraphObject* object : objects)
            object->Show();
        std::vector<UGraphObject*> all{&screen};
        CollectGraph(&screen, all);

        auto checkHolder = [&](UGraphObject* expected) {
            for (UGraphObject* object : all)
                ASSERT_EQ(object->GetHasMouse(), object == expected) << NameOf(object) << " vs " << NameOf(expected);
            ASSERT_EQ(screen.GetHabitat(), expected);
        };

        UGraphObject* holder = nullptr;
        for (int step = 0; step < 1500; ++step)
        {
            const auto x = static_cast<short>(pick(0, 799));
            const auto y = static_cast<short>(pick(0, 599));
            if (step % 10 == 9)
            {
                // Change the tree under the cursor; the move at the cursor
                // that follows settles who holds the mouse.
                UGraphObject* target = objects[static_cast<size_t>(pick(0, 49))];
                switch (pick(0, 2))
                {
                case 0: target->IsVisible() ? target->Hide() : target->Show(); break;
                case 1: target->SetMouseTransparent(!target->GetMouseTransparent()); break;
                default: target->PopToTop(); break;
                }
                screen.Move(screen.GetCursor()->GetPosiX(), screen.GetCursor()->GetPosiY());
                holder = ObjectUnder(&screen, screen.GetCursor()->GetPosiX(), screen.GetCursor()->GetPosiY());
                checkHolder(holder);
                log.clear();
                continue;
            }
            const MOUSE_DEAL_RESULT r = screen.Move(x, y);
            UGraphObject* expected = ObjectUnder(&screen, x, y);
            ASSERT_NO_FATAL_FAILURE(checkHolder(expected)) << "step " << step << " at " << x << "," << y;
            if (expected == &screen)
                EXPECT_EQ(r, MOUSE_DEALT_BY_DISPATCHER);
            else
                EXPECT_EQ(r, expected == holder ? MOUSE_MOVE_INSIDE : MOUSE_ENTERED);
            // One enter for the new holder and one leave for the old one.
            std::vector<std::string> want;
            if (expected != holder)
            {
                want.push_back(NameOf(expected) + ":in");
                if (holder != nullptr)
                    want.push_back(NameOf(holder) + ":out");
            }
            std::vector<std::string> got;
            for (const std::string& entry : log)
                if (entry.rfind("group", 0) != 0)
                    got.push_back(entry);
            for (auto& entry : want)
                if (entry.rfind("group", 0) == 0)
                    entry.clear();
            want.erase(std::remove(want.begin(), want.end(), std::string()), want.end());
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            ASSERT_EQ(got, want) << "step " << step;
            log.clear();
            holder = expected;
        }
        EXPECT_EQ(asserts.Count(), 0u) << (asserts.Count() ? asserts.Reported()[0] : "");
        asserts.Clear();
    }
}
