// The focus chain: Tab and Shift+Tab through nested containers with both
// exchange strategies, capture, indexes among siblings, deleting the focused
// child, and the reported misuses.

#include "GraphObjectTestSupport.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UFocusExchangeStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
bool Reported(const ScopedAssertRecorder& asserts, const std::string& text)
{
    return std::find(asserts.Reported().begin(), asserts.Reported().end(), text) != asserts.Reported().end();
}

// screen
//   A (container: may not hold the focus)   a1 a2 a3
//   B (holds the focus)
//   C (container)                           c1 c2
// created in that order, side by side so that every view shows.
class FocusTest : public MainTaskTest
{
protected:
    ScopedClipRectPool pool{8192};
    UObject host{nullptr, 0};
    std::unique_ptr<TestScreen> holder;
    TestScreen* scr = nullptr;
    std::map<std::string, URectView*> v;

    URectView* Make(UGraphObject* parent, const std::string& name, int x, int y, int w, int h)
    {
        auto* view = new URectView(parent, 0, x, y, w, h);
        view->SetGraphObjectName(UString(name.c_str()));
        view->InitFocus();
        v[name] = view;
        return view;
    }

    void SetUp() override
    {
        MainTaskTest::SetUp();
        Build();
    }

    // A fresh tree (the old one goes first).
    void Build()
    {
        v.clear();
        holder.reset();
        holder = std::make_unique<TestScreen>(300, 100, &host);
        scr = holder.get();
        scr->InitFocus();
        URectView* a = Make(scr, "A", 0, 0, 90, 50);
        URectView* b = Make(scr, "B", 100, 0, 40, 50);
        URectView* c = Make(scr, "C", 150, 0, 90, 50);
        a->SetCanBeFocusTerminal(false);
        c->SetCanBeFocusTerminal(false);
        for (int i = 1; i <= 3; ++i)
            Make(a, "a" + std::to_string(i), (i - 1) * 30, 0, 25, 20);
        for (int i = 1; i <= 2; ++i)
            Make(c, "c" + std::to_string(i), (i - 1) * 30, 0, 25, 20);
        scr->Show();
        scr->SetFocusActive(true);
    }

    // The name of the object at the end of the chain.
    std::string Focused()
    {
        UGraphObject* deep = scr->GetFocusChild(true);
        return deep != nullptr ? deep->GetGraphObjectName().CStr() : "";
    }

    void UseIndexes(const std::map<std::string, int>& indexes)
    {
        for (UGraphObject* container : {static_cast<UGraphObject*>(scr), static_cast<UGraphObject*>(v["A"]),
                                        static_cast<UGraphObject*>(v["C"])})
            container->SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
        for (const auto& [name, index] : indexes)
            v[name]->SetFocusIndex(index);
    }

    // Tab (+) or Shift+Tab (-) from whatever holds the focus.
    void Press(char key)
    {
        UGraphObject* deep = scr->GetFocusChild(true);
        ASSERT_NE(deep, nullptr);
        if (key == '+')
            deep->DeliverFocusForward();
        else
            deep->DeliverFocusBackward();
    }
};
} // namespace

TEST_F(FocusTest, TabAndShiftTabThroughNestedContainers)
{
    struct Case
    {
        const char* name;
        bool byIndex;
        const char* start;
        std::string keys;
        std::vector<std::string> want;
    };
    // By index: B 0, A 1, C 2 at the top; a2 0, a3 1, a1 2 in A; c2 0, c1 1 in C.
    const Case cases[] = {
        {"z-order forward", false, "a1", "++++++", {"a2", "a3", "B", "c1", "c2", "c2"}},
        {"z-order backward", false, "c2", "------", {"c1", "B", "a3", "a2", "a1", "a1"}},
        {"z-order there and back", false, "a3", "+-+-", {"B", "a3", "B", "a3"}},
        {"index forward", true, "B", "++++++", {"a2", "a3", "a1", "c2", "c1", "c1"}},
        {"index backward", true, "c1", "-----", {"c2", "a1", "a3", "a2", "B"}},
    };
    for (const Case& c : cases)
    {
        Build();
        if (c.byIndex)
            UseIndexes({{"B", 0}, {"A", 1}, {"C", 2}, {"a2", 0}, {"a3", 1}, {"a1", 2}, {"c2", 0}, {"c1", 1}});
        ASSERT_TRUE(v[c.start]->RequestFocus()) << c.name;
        ASSERT_EQ(Focused(), c.start) << c.name;
        std::vector<std::string> got;
        for (char key : c.keys)
        {
            Press(key);
            got.push_back(Focused());
        }
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST_F(FocusTest, TheChainMarksEveryObjectOnIt)
{
    ASSERT_TRUE(v["a2"]->RequestFocus());
    EXPECT_EQ(scr->GetFocusState(), 1);
    EXPECT_EQ(v["A"]->GetFocusState(), 1);
    EXPECT_EQ(v["a2"]->GetFocusState(), 2);
    EXPECT_EQ(v["a1"]->GetFocusState(), 0);
    EXPECT_EQ(v["B"]->GetFocusState(), 0);
    EXPECT_EQ(v["A"]->GetFocusChild(false), v["a2"]);
    EXPECT_TRUE(v["a2"]->IsFocusTerminal());
    EXPECT_FALSE(v["A"]->IsFocusTerminal());

    // Capturing elsewhere cuts the old chain; A remembers its child.
    ASSERT_TRUE(v["c1"]->RequestFocus());
    EXPECT_FALSE(v["A"]->IsFocusActive());
    EXPECT_FALSE(v["a2"]->IsFocusActive());
    EXPECT_EQ(v["A"]->GetFocus(), v["a2"]);
    EXPECT_EQ(Focused(), "c1");

    // A hidden or disabled object can not ask for the focus.
    v["B"]->SetUsable(false);
    EXPECT_FALSE(v["B"]->RequestFocus());
    EXPECT_FALSE(v["B"]->RequestToBeFocus());
    v["a1"]->Hide();
    EXPECT_FALSE(v["a1"]->RequestFocus());
    EXPECT_EQ(Focused(), "c1");
}

TEST_F(FocusTest, AContainerWithNothingToTakeTheFocusPassesItOn)
{
    for (const char* child : {"c1", "c2"})
        v[child]->Hide();
    ASSERT_TRUE(v["B"]->RequestFocus());
    // The parent hands the focus to C as Tab would.
    scr->SetFocus(v["C"]);
    v["B"]->LoseFocus();
    v["C"]->ReceiveFocus(REQ_SHIFT_TAB);
    EXPECT_EQ(Focused(), "B");
    EXPECT_FALSE(v["C"]->IsFocusActive());

    // A Tab from B skips C altogether.
    Press('+');
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusTest, IndexesComeFromTheSiblings)
{
    EXPECT_EQ(v["A"]->GetFocusIndex(), 0);
    EXPECT_EQ(v["B"]->GetFocusIndex(), 1);
    EXPECT_EQ(v["C"]->GetFocusIndex(), 2);
    EXPECT_EQ(v["a3"]->GetFocusIndex(), 2);
    EXPECT_EQ(scr->GetMaxFocusChildIndex(), 2);
    EXPECT_EQ(scr->GetFocusChildNum(), 3);

    // Taking an index a sibling holds takes it from the sibling.
    v["C"]->SetFocusIndex(1);
    EXPECT_EQ(v["C"]->GetFocusIndex(), 1);
    EXPECT_EQ(v["B"]->GetFocusIndex(), -1);
    EXPECT_EQ(v["A"]->GetFocusOccupiee(1), v["C"]);

    // With indexes, -1 takes no part and equal indexes go by the walk from
    // the top.
    UseIndexes({});
    EXPECT_EQ(scr->FirstFocusChild(), v["A"]);
    EXPECT_EQ(scr->LastFocusChild(), v["C"]);
    EXPECT_EQ(scr->NextFocusChild(v["A"], false), v["C"]);
    EXPECT_EQ(scr->NextFocusChild(v["C"], false), nullptr);
    v["A"]->InitFocusIndex(1);
    EXPECT_EQ(scr->FirstFocusChild(), v["C"]); // C is above A
    EXPECT_EQ(scr->LastFocusChild(), v["C"]);

    // A negative index or an object outside navigation keeps its index.
    v["B"]->SetFocusIndex(-3);
    EXPECT_EQ(v["B"]->GetFocusIndex(), -1);
    URectView* loose = new URectView(scr, 0, 0, 60, 10, 10);
    loose->SetFocusIndex(4);
    EXPECT_EQ(loose->GetFocusIndex(), -1);
}

TEST_F(FocusTest, DeletingTheFocusedChild)
{
    struct Case
    {
        const char* name;
        const char* focused;
        std::vector<const char*> deleted;
        std::string want;
    };
    const Case cases[] = {
        {"to the previous sibling", "a2", {"a2"}, "a1"},
        {"to the next when there is no previous", "a1", {"a1"}, "a2"},
        {"the container gives it up one level higher", "c1", {"c2", "c1"}, "B"},
        {"a child without the focus changes nothing", "a2", {"a3"}, "a2"},
    };
    for (const Case& c : cases)
    {
        Build();
        ASSERT_TRUE(v[c.focused]->RequestFocus()) << c.name;
        for (const char* name : c.deleted)
        {
            delete v[name];
            v.erase(name);
        }
        EXPECT_EQ(Focused(), c.want) << c.name;
    }
}

TEST_F(FocusTest, AParentThatMayHoldTheFocusKeepsItWhenItsLastChildGoes)
{
    URectView* holder = v["B"];
    URectView* only = Make(holder, "b1", 0, 0, 10, 10);
    only->Show();
    ASSERT_TRUE(only->RequestFocus());
    ASSERT_EQ(Focused(), "b1");
    delete only;
    EXPECT_EQ(Focused(), "B");
    EXPECT_EQ(holder->GetFocusState(), 2);
}

TEST_F(FocusTest, AbandonAndSetTheFocusedChild)
{
    ASSERT_TRUE(v["a1"]->RequestFocus());
    // A may not hold the focus: when its child gives it up, A gives it up.
    v["a1"]->AbandonFocus();
    EXPECT_EQ(v["A"]->GetFocus(), nullptr);
    EXPECT_EQ(scr->GetFocus(), nullptr);
    EXPECT_FALSE(v["a1"]->IsFocusActive());

    // Naming the focused child gives no focus.
    EXPECT_TRUE(v["a3"]->RequestToBeFocus());
    EXPECT_EQ(v["A"]->GetFocus(), v["a3"]);
    EXPECT_FALSE(v["a3"]->IsFocusActive());

    v["A"]->KillFocus(v["a1"]);
    EXPECT_EQ(v["A"]->GetFocus(), v["a3"]);
    v["A"]->KillFocus(v["a3"]);
    EXPECT_EQ(v["A"]->GetFocus(), nullptr);
}

TEST_F(FocusTest, MisusesAreReported)
{
    ScopedAssertRecorder asserts;
    UChildMessage tab{0, REQ_TAB, 0, 0, 0};
    v["A"]->OnReqTab(&tab); // nothing focused in A
    UChildMessage capture{0, REQ_CAPTURE_FOCUS, 0, 0, 0};
    v["A"]->OnReqCaptureFocus(&capture);
    UChildMessage set{0, REQ_SET_FOCUS_CHILD, 1, 0, 0};
    v["A"]->HandleChildRequest(&set);
    v["A"]->FocusIndex(-2);
    URectView* loose = new URectView(scr, 0, 0, 60, 10, 10);
    loose->SetFocusEnable(true);
    EXPECT_TRUE(Reported(asserts, "m_pPrivate->m_pFocus"));
    EXPECT_TRUE(Reported(asserts, "c_msg->LParam"));
    EXPECT_TRUE(Reported(asserts, "0!=c_msg->LParam"));
    EXPECT_TRUE(Reported(asserts, "index >= 0"));
    EXPECT_TRUE(Reported(asserts, "!enable || m_pPrivate->m_nFocusIndex >= 0"));
    EXPECT_EQ(v["A"]->GetFocus(), nullptr);
}
