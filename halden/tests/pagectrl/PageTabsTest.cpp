// Page tabs, the touch-panel page control and the page creators: tab
// sizes, skins and what a click posts; the long-press reorder of a tab
// (the floating picture on the topmost layer, the order after the drop and
// the publication of the functions around the moved tab); a swipe that has
// nothing to bring in; the creator registry; the page buttons.

#include "UAbstractTouchPadPageCreator.h"
#include "ULibIndexPageTab.h"
#include "UTouchPadButtonNextPage.h"
#include "UTouchPadButtonPrevPage.h"
#include "UTouchPadChildToolButton.h"
#include "UTouchPadPageCreatorFactory.h"
#include "UTouchPadPageCtrl.h"
#include "UTouchPadPageTab.h"
#include "UTouchPadPageToolButton.h"

#include "ScopedAssertRecorder.h"
#include "ScopedGuiFonts.h"
#include "TouchPadTestSupport.h"
#include "UiQueueReader.h"

#include "UAbstractPage.h"
#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "ULeftRight.h"
#include "UCtrlAbstractFactory.h"
#include "UFontDescriptor.h"
#include "UPageAndTab.h"
#include "UPicture.h"
#include "URect.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kMinTabWidth = 60;
constexpr int kTabTextMargin = 6;

class PageTabsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        UTouchPadPageTab::ResetForTesting();
        keys.Set("MinTabWidth", std::to_string(kMinTabWidth).c_str());
        keys.Set("Zuf_TabTextMargin", std::to_string(kTabTextMargin).c_str());
        UUIFontGroup::Instance()->AddGroup("TouchPadPageTab", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
        published = std::make_unique<touchtest::PublishRecorder>(
            std::initializer_list<int>{UTouchPadPageCtrl::PUB_TABS_REORDERED});
        published->onPublished = [this](const UMessage& msg) {
            const auto* ids = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg.LParam));
            reorders.push_back({ids[0], ids[1]});
        };
    }
    void TearDown() override
    {
        published.reset();
        delete ctrl;
        ctrl = nullptr;
        UUIFontGroup::ResetForTesting();
        UTouchPadPageTab::ResetForTesting();
        TouchPadScene::TearDown();
    }

    // A control of five pages whose tabs carry the functions 101 to 105
    // (under the touch layer, as wide as the panel, without a factory unless
    // given).
    void MakeControl(int count = 5, UObject* parent = nullptr, short width = kTouchW,
                     UCtrlAbstractFactory* factory = nullptr)
    {
        ctrl = new UTouchPadPageCtrl(parent != nullptr ? parent : TouchAppLayer(), 0, 0, 0, width, 100, factory,
                                     Orientation_North);
        for (int i = 0; i < count; ++i)
        {
            auto* tab = new UTouchPadPageTab(("T" + std::to_string(i)).c_str(), 101 + i);
            tab->SetWidth(30);
            tab->SetNormalWidth(30);
            tab->SetHeight(30);
            tab->SetNormalHeight(30);
            ctrl->AddPage(new UAbstractPage(0), tab);
        }
        ctrl->Show();
        ctrl->RefreshAll();
    }
    UPageTab* Tab(int index) { return (*ctrl->GetPageAndTabList())[index]->GetTab(); }
    std::vector<int> Order()
    {
        std::vector<int> ids;
        for (UPageAndTab* pair : *ctrl->GetPageAndTabList())
            ids.push_back(pair->GetTab()->GetFuncId());
        return ids;
    }
    void LongPress(UPageTab* tab)
    {
        UChildMessage request{0, UTouchPadPageCtrl::REQ_LONG_PRESS, 0, static_cast<long long>(reinterpret_cast<intptr_t>(tab)), 0};
        ctrl->HandleChildRequest(&request);
    }
    // Drags the tab by dx from a point inside it: begin, one move, end.
    void Drag(UPageTab* tab, int dx)
    {
        const short x = static_cast<short>(tab->GetPosi()->GetX() + 5);
        const short y = static_cast<short>(tab->GetPosi()->GetY() + 5);
        UGestureInfo begin = touchtest::Gesture::First(x, y);
        ctrl->OnTPGesture(&begin);
        UGestureInfo start = touchtest::Gesture::Move(x, y, x, y);
        ctrl->OnTPGesture(&start);
        ASSERT_TRUE(ctrl->IsReorderRunning());
        ASSERT_NE(ctrl->GetModifyPicture(), nullptr);
        EXPECT_EQ(ctrl->GetModifyPicture()->Parent(), touchScreen->GetLayer(Layer_Topmost));
        UGestureInfo move = touchtest::Gesture::Move(x, y, static_cast<short>(x + dx), y);
        ctrl->OnTPGesture(&move);
        UGestureInfo end = touchtest::Gesture::Last(static_cast<short>(x + dx), y);
        ctrl->OnTPGesture(&end);
    }

    ScopedGuiFonts fonts;
    UFontDescriptor font;
    UTouchPadPageCtrl* ctrl = nullptr;
    std::unique_ptr<touchtest::PublishRecorder> published;
    std::vector<std::pair<int, int>> reorders;
    UiQueueReader queue;
};

// A tab is its text's width plus the margins, at least the minimum.
TEST_F(PageTabsTest, TabTakesItsTextWidthAtLeastTheMinimum)
{
    struct Row
    {
        const char* text;
        int width;
    };
    const std::string wide = "Measurement results";
    const Row rows[] = {
        {"B", kMinTabWidth},
        {"", kMinTabWidth},
        {wide.c_str(), font.GetStringDim(wide.c_str()).width + 2 * kTabTextMargin},
    };
    ASSERT_GT(rows[2].width, kMinTabWidth);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        UTouchPadPageTab tab(row.text, 1);
        EXPECT_EQ(tab.GetWidth(), row.width);
        EXPECT_EQ(tab.GetNormalWidth(), row.width);
        EXPECT_EQ(tab.GetType(), 164);
    }
}

// Resize changes the width only while tabs fit their width.
TEST_F(PageTabsTest, ResizeChangesTheWidthOnlyWhenFitting)
{
    UTouchPadPageTab tab("B", 1);
    tab.Resize(200, 75);
    EXPECT_EQ(tab.GetWidth(), kMinTabWidth);
    EXPECT_EQ(tab.GetHeight(), 75);
    EXPECT_EQ(tab.GetNormalHeight(), 75);
    UTouchPadPageTab::SetIsFitWidth(true);
    tab.Resize(200, 80);
    EXPECT_EQ(tab.GetWidth(), 200);
    EXPECT_EQ(tab.GetNormalWidth(), 200);
    EXPECT_EQ(tab.GetHeight(), 80);
}

// The skin image by style, place in the cascade and state.
TEST_F(PageTabsTest, SkinImageByStylePlaceAndState)
{
    struct Row
    {
        int style;
        UPageTab::UTabPosi posi;
        bool disabled;
        const char* image;
    };
    const Row rows[] = {
        {0, UPageTab::TabPosi_Middle, false, "TouchPanel_Tab_Normal"},
        {0, UPageTab::TabPosi_Begin, true, "TouchPanel_Tab_Invalid"},
        {1, UPageTab::TabPosi_Begin, false, "TouchPanel_Tab2_Top"},
        {1, UPageTab::TabPosi_Middle, false, "TouchPanel_Tab2_Normal"},
        {1, UPageTab::TabPosi_Middle, true, "TouchPanel_Tab2_Invalid"},
        {1, UPageTab::TabPosi_End, false, "TouchPanel_Tab2_End"},
        {2, UPageTab::TabPosi_Middle, false, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.style) + "/" + std::to_string(row.posi));
        UTouchPadPageTab tab("B", 1);
        tab.SetMultiTabDisplayStyle(static_cast<UMultiTabDisplayStyle>(row.style));
        tab.SetTabPosi(row.posi);
        tab.SetEnable(!row.disabled);
        const char* image = tab.GetPasteImgName();
        if (row.image == nullptr)
            EXPECT_EQ(image, nullptr);
        else
            EXPECT_STREQ(image, row.image);
    }
    UTouchPadPageTab odd("B", 1);
    odd.SetMultiTabDisplayStyle(static_cast<UMultiTabDisplayStyle>(3));
    ScopedAssertRecorder asserts;
    EXPECT_EQ(odd.GetPasteImgName(), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
}

// A click posts the tab's function; without one nothing. The index tab
// posts its index as a new value.
TEST_F(PageTabsTest, ClickPostsTheFunction)
{
    MakeControl(2);
    UTouchPadPageTab plain("B", 31);
    plain.OnClick();
    UTouchPadPageTab none("B", UPageTab::kNoFuncId);
    none.OnClick();
    ULibIndexPageTab index("Lib", 4);
    index.OnClick();
    index.SetFuncId(32);
    index.OnClick();
    const std::vector<UStandardUi> events = UiQueueReader::Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (UStandardUi{31, 2, 0}));
    EXPECT_EQ(events[1], (UStandardUi{32, 5, 4}));

    ScopedAssertRecorder asserts;
    ULibIndexPageTab missing(nullptr, 1);
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported().front(), "str");
}

// Pressing a middle tab plays the touch sound unless it is disabled.
TEST_F(PageTabsTest, PressPlaysTheSoundUnlessDisabled)
{
    MakeControl(2);
    auto* tab = static_cast<UTouchPadPageTab*>(Tab(1));
    ASSERT_EQ(tab->GetTabPosi(), UPageTab::TabPosi_Middle);
    UMessage down = WidgetMessages::Mouse(0x1001035, 5, 5);
    tab->MouseLBDown(&down);
    EXPECT_EQ(SoundRequests().size(), 1u);
    tab->SetEnable(false);
    tab->MouseLBDown(&down);

    EXPECT_EQ(SoundRequests().size(), 1u);
    // An end sliver of the cascade takes no press.
    tab->SetMultiTabDisplayStyle(static_cast<UMultiTabDisplayStyle>(1));
    tab->SetTabPosi(UPageTab::TabPosi_End);
    ASSERT_EQ(tab->GetTabPosi(), UPageTab::TabPosi_End);
    tab->SetEnable(true);
    tab->MouseLBDown(&down);
    EXPECT_EQ(SoundRequests().size(), 1u);
}

// The third of five tabs, long-pressed and dragged left of the first,
// goes first: the publication names no tab before it and the moved one.
TEST_F(PageTabsTest, LongPressReorderMovesTheThirdTabFirst)
{
    MakeControl();
    ctrl->SetTabSequenceable(true);
    UPageTab* third = Tab(2);
    const int dx = Tab(0)->GetPosi()->GetX() - third->GetPosi()->GetX() - 10;
    // A gesture before the long press drags nothing.
    UGestureInfo early = touchtest::Gesture::Move(10, 10, 20, 10);
    ctrl->OnTPGesture(&early);
    EXPECT_FALSE(ctrl->IsReorderRunning());
    LongPress(third);
    EXPECT_TRUE(ctrl->IsReorderArmed());
    Drag(third, dx);
    EXPECT_EQ(Order(), (std::vector<int>{103, 101, 102, 104, 105}));
    EXPECT_EQ(reorders, (std::vector<std::pair<int, int>>{{-10, 103}}));
    EXPECT_EQ(ctrl->GetModifyPicture(), nullptr);
    EXPECT_FALSE(ctrl->IsReorderArmed());
    EXPECT_FALSE(ctrl->IsReorderRunning());
    EXPECT_EQ(ctrl->GetMovingIndex(), -1);
}

// Dropped right of every tab, the moved tab goes to the end.
TEST_F(PageTabsTest, DropRightOfEveryTabAppends)
{
    MakeControl();
    ctrl->SetTabSequenceable(true);
    UPageTab* second = Tab(1);
    LongPress(second);
    Drag(second, 400);
    EXPECT_EQ(Order(), (std::vector<int>{101, 103, 104, 105, 102}));
    EXPECT_EQ(reorders, (std::vector<std::pair<int, int>>{{105, 102}}));
}

// Moved forward, the tab goes before the first tab right of where it was
// dropped, counted before the move.
TEST_F(PageTabsTest, MovedForwardGoesBeforeTheTabRightOfTheDrop)
{
    MakeControl();
    ctrl->SetTabSequenceable(true);
    UPageTab* first = Tab(0);
    // Dropped between the third and the fourth tab.
    const int dx = (Tab(2)->GetPosi()->GetX() + Tab(3)->GetPosi()->GetX()) / 2 - first->GetPosi()->GetX();
    LongPress(first);
    Drag(first, dx);
    EXPECT_EQ(Order(), (std::vector<int>{102, 103, 101, 104, 105}));
    EXPECT_EQ(reorders, (std::vector<std::pair<int, int>>{{103, 101}}));
}

// While a tab is dragged the control's tip is on: empty over a full target
// tab, the page's name over a cascaded sliver, unchanged with no target;
// the drop turns it off and empties it.
TEST_F(PageTabsTest, DragTipNamesASliverTarget)
{
    MakeControl();
    ctrl->SetTabSequenceable(true);
    std::vector<UPageAndTab*>& pairs = *ctrl->GetPageAndTabList();
    for (int i = 0; i < 5; ++i)
        pairs[static_cast<size_t>(i)]->GetPage()->SetPageName(("P" + std::to_string(i)).c_str());
    Tab(3)->SetMultiTabDisplayStyle(static_cast<UMultiTabDisplayStyle>(1));
    ctrl->SetTabPosi(3, UPageTab::TabPosi_End);
    ASSERT_EQ(ctrl->GetTabPosi(3), UPageTab::TabPosi_End);
    ASSERT_EQ(Tab(3)->GetWidth(), 30);

    UPageTab* first = Tab(0);
    LongPress(first);
    const short x = static_cast<short>(first->GetPosi()->GetX() + 5);
    const short y = static_cast<short>(first->GetPosi()->GetY() + 5);
    UGestureInfo begin = touchtest::Gesture::First(x, y);
    ctrl->OnTPGesture(&begin);
    UGestureInfo start = touchtest::Gesture::Move(x, y, x, y);
    ctrl->OnTPGesture(&start);
    ASSERT_TRUE(ctrl->IsReorderRunning());
    EXPECT_TRUE(ctrl->IsTipOn());
    EXPECT_STREQ(ctrl->TipText(), "");

    // Each step moves the picture by dx; the tip follows the target.
    struct Step
    {
        const char* name;
        int pictureX;
        const char* tip;
    };
    const Step steps[] = {
        {"before the sliver", (Tab(2)->GetPosi()->GetX() + Tab(3)->GetPosi()->GetX()) / 2, "P3"},
        {"past every tab", Tab(4)->GetPosi()->GetX() + 10, "P3"},
        {"before a full tab", (Tab(0)->GetPosi()->GetX() + Tab(1)->GetPosi()->GetX()) / 2, ""},
    };
    short at = x;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const int dx = step.pictureX - ctrl->GetModifyPicture()->GetPosi()->GetX();
        UGestureInfo move = touchtest::Gesture::Move(at, y, static_cast<short>(at + dx), y);
        ctrl->OnTPGesture(&move);
        at = static_cast<short>(at + dx);
        ASSERT_EQ(ctrl->GetModifyPicture()->GetPosi()->GetX(), step.pictureX);
        EXPECT_STREQ(ctrl->TipText(), step.tip);
    }
    UGestureInfo end = touchtest::Gesture::Last(at, y);
    ctrl->OnTPGesture(&end);
    EXPECT_FALSE(ctrl->IsTipOn());
    EXPECT_STREQ(ctrl->TipText(), "");
}

// Without reordering allowed, or for a long press on no tab, nothing moves.
TEST_F(PageTabsTest, ReorderNeedsALongPressOnATabAndPermission)
{
    MakeControl();
    UAbstractPage stranger(0);
    LongPress(reinterpret_cast<UPageTab*>(&stranger));
    EXPECT_FALSE(ctrl->IsReorderArmed());
    LongPress(Tab(2));
    EXPECT_TRUE(ctrl->IsReorderArmed());
    const short x = static_cast<short>(Tab(2)->GetPosi()->GetX() + 5);
    UGestureInfo move = touchtest::Gesture::Move(x, 5, static_cast<short>(x - 80), 5);
    ctrl->OnTPGesture(&move);
    EXPECT_FALSE(ctrl->IsReorderRunning());
    EXPECT_EQ(Order(), (std::vector<int>{101, 102, 103, 104, 105}));
    EXPECT_TRUE(reorders.empty());
}

// In the cascade a swipe to the right (a negative dx) from the first tab
// has nothing to bring in: the tabs keep their places and forms.
TEST_F(PageTabsTest, NegativeSwipeFromTheFirstTabDoesNothing)
{
    MakeControl();
    ctrl->SetMultiTabDisplayStyle(static_cast<UMultiTabDisplayStyle>(1));
    ctrl->SetActivePage(ctrl->GetPage(0) != nullptr ? ctrl->GetPage(0)->GetId() : 0);
    ctrl->RefreshAll();
    ASSERT_EQ(ctrl->GetFirstVisibleTab(), 0);
    std::vector<int> before;
    for (int i = 0; i < 5; ++i)
        before.push_back(Tab(i)->GetPosi()->GetX() * 10 + ctrl->GetTabPosi(i));
    UGestureInfo swipe = touchtest::Gesture::Move(100, 5, 40, 5);
    ctrl->OnTPGesture(&swipe);
    std::vector<int> after;
    for (int i = 0; i < 5; ++i)
        after.push_back(Tab(i)->GetPosi()->GetX() * 10 + ctrl->GetTabPosi(i));
    EXPECT_EQ(after, before);
}

// A row too wide for the control asks its ancestors for arrows. Given
// some, the control uses them (the separate model): their enable state
// follows the row, the right arrow steps the first visible tab while the
// rest does not fit, and the control never deletes them. Without an
// answer it makes arrows of its own.
class ArrowsFactory : public UCtrlAbstractFactory
{
public:
    ArrowsFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UClickNodeT* CreateClickNodeT(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UClickNodeT(parent, id, x, y, w, h);
    }
};

class NarrowRowTest : public PageTabsTest
{
protected:
    static constexpr int kCtrlW = 100;

    void MakeNarrowControl(UObject* parent)
    {
        MakeControl(5, parent, kCtrlW, factory);
        ctrl->CreateLeftRight();
        ctrl->RefreshAll();
    }
    std::vector<bool> Enabled(ULeftRight* arrows)
    {
        return {!arrows->GetLeft()->IsDisabled(), !arrows->GetRight()->IsDisabled()};
    }

    ArrowsFactory arrowsFactory;
    UCtrlAbstractFactory* factory = &arrowsFactory;
};

TEST_F(NarrowRowTest, AncestorsArrowsAreUsedAndKept)
{
    auto* page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, kTouchW, 100);
    page->Show();
    auto* arrows = new ULeftRight(page, -1, 0, 0, 40, 20, factory, 0);
    page->m_Answers[UTouchPadPageCtrl::REQ_LEFT_RIGHT] = static_cast<long long>(reinterpret_cast<intptr_t>(arrows));
    MakeNarrowControl(page);
    EXPECT_EQ(ctrl->GetArrowsModel(), UTouchPadPageCtrl::ARROWS_SEPARATE);
    ASSERT_EQ(ctrl->GetLeftRight(), arrows);
    const std::vector<int> asked = page->Ids(RecordingParentWidget::Request);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), UTouchPadPageCtrl::REQ_LEFT_RIGHT), 1);
    EXPECT_EQ(Enabled(arrows), (std::vector<bool>{false, true}));

    // Five tabs of 30 in a room of 100: the rest fits from the third on.
    const int firsts[] = {1, 2, 2};
    for (int first : firsts)
    {
        SCOPED_TRACE(first);
        ctrl->ScrollToRight();
        EXPECT_EQ(ctrl->GetFirstVisibleTab(), first);
        EXPECT_EQ(Enabled(arrows), (std::vector<bool>{true, first < 2}));
        // The visible tabs are shown; the narrowed last one is given back its
        // width and centred text.
        EXPECT_TRUE(Tab(first)->IsVisible());
        EXPECT_EQ(Tab(4)->GetWidth(), 30);
    }

    // Letting the arrows go leaves them to their owner.
    ctrl->SetTabHeight(0);
    EXPECT_EQ(ctrl->GetLeftRight(), nullptr);
    EXPECT_EQ(arrows->Parent(), page);
    delete ctrl;
    ctrl = nullptr;
    EXPECT_NE(arrows->GetRight(), nullptr);
    delete page;
}

TEST_F(NarrowRowTest, WithoutAnAnswerTheControlMakesItsOwn)
{
    auto* page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, kTouchW, 100);
    page->m_PassOn = false;
    page->Show();
    MakeNarrowControl(page);
    EXPECT_EQ(ctrl->GetArrowsModel(), UTouchPadPageCtrl::ARROWS_OWN);
    ASSERT_NE(ctrl->GetLeftRight(), nullptr);
    EXPECT_EQ(ctrl->GetLeftRight()->Parent(), ctrl);
    delete ctrl;
    ctrl = nullptr;
    delete page;
}

// A row that fits asks nobody and makes no arrows.
TEST_F(NarrowRowTest, FittingRowAsksForNoArrows)
{
    auto* page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, kTouchW, 100);
    page->Show();
    auto* arrows = new ULeftRight(page, -1, 0, 0, 40, 20, factory, 0);
    page->m_Answers[UTouchPadPageCtrl::REQ_LEFT_RIGHT] = static_cast<long long>(reinterpret_cast<intptr_t>(arrows));
    ctrl = new UTouchPadPageCtrl(page, 0, 0, 0, kCtrlW, 100, nullptr, Orientation_North);
    auto* tab = new UTouchPadPageTab("T0", 101);
    tab->SetWidth(30);
    ctrl->AddPage(new UAbstractPage(0), tab);
    ctrl->CreateLeftRight();
    EXPECT_EQ(ctrl->GetLeftRight(), nullptr);
    EXPECT_EQ(ctrl->GetArrowsModel(), UTouchPadPageCtrl::ARROWS_OWN);
    delete ctrl;
    ctrl = nullptr;
    delete page;
}

// With tab scrolling on, a swipe moves the whole row by dx, but no further
// than bringing the first tab to the left edge or the last tab to the
// right edge; the first tab still in sight becomes the first visible one.
TEST_F(NarrowRowTest, ScrollingSwipeMovesTheRowWithinTheControl)
{
    MakeNarrowControl(TouchAppLayer());
    ctrl->SetMultiTabDisplayStyle(static_cast<UMultiTabDisplayStyle>(1));
    ctrl->SetTouchPadTabCanScroll(true);
    ctrl->SetActivePage(ctrl->GetPage(0)->GetId());
    ctrl->RefreshAll();
    const int left = ctrl->GetPosi()->GetX();
    const int right = left + ctrl->GetWidth();
    auto xs = [this] {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(Tab(i)->GetPosi()->GetX());
        return out;
    };
    const std::vector<int> before = xs();
    ASSERT_GT(before[4] + Tab(4)->GetWidth() - right, 10);

    UGestureInfo small = touchtest::Gesture::Move(60, 5, 50, 5);
    ctrl->OnTPGesture(&small);
    std::vector<int> moved = before;
    for (int& x : moved)
        x -= 10;
    EXPECT_EQ(xs(), moved);

    UGestureInfo farLeft = touchtest::Gesture::Move(90, 5, -900, 5);
    ctrl->OnTPGesture(&farLeft);
    EXPECT_EQ(Tab(4)->GetPosi()->GetX() + Tab(4)->GetWidth(), right);
    int expectedFirst = 0;
    while (Tab(expectedFirst)->GetPosi()->GetX() + Tab(expectedFirst)->GetWidth() <= left)
        ++expectedFirst;
    EXPECT_GT(expectedFirst, 0);
    EXPECT_EQ(ctrl->GetFirstVisibleTab(), expectedFirst);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Tab(i)->IsVisible()) << i;

    UGestureInfo farRight = touchtest::Gesture::Move(10, 5, 900, 5);
    ctrl->OnTPGesture(&farRight);
    EXPECT_EQ(Tab(0)->GetPosi()->GetX(), left);
    EXPECT_EQ(ctrl->GetFirstVisibleTab(), 0);
    EXPECT_EQ(xs(), before);
}

// A cascade swipe leaves the tabs stacked front to back in row order, the
// active one in front of all.
TEST_F(NarrowRowTest, CascadeSwipeStacksTheTabsInRowOrder)
{
    // Tabs of 80 in 300: full tabs first, then slivers at the end.
    ctrl = new UTouchPadPageCtrl(TouchAppLayer(), 0, 0, 0, 300, 100, factory, Orientation_North);
    ctrl->SetMultiTabDisplayStyle(static_cast<UMultiTabDisplayStyle>(1));
    ctrl->SetTouchPadTabCanScroll(false);
    for (int i = 0; i < 5; ++i)
    {
        auto* tab = new UTouchPadPageTab(("T" + std::to_string(i)).c_str(), 101 + i);
        tab->SetWidth(80);
        tab->SetNormalWidth(80);
        tab->SetHeight(30);
        tab->SetNormalHeight(30);
        ctrl->AddPage(new UAbstractPage(0), tab);
    }
    ctrl->Show();
    std::vector<UPageAndTab*>& pairs = *ctrl->GetPageAndTabList();
    ctrl->SetActivePage(pairs[0]->GetPage());
    ctrl->RefreshAll();
    ASSERT_EQ(ctrl->GetActivePageTab(), Tab(0));
    ASSERT_EQ(ctrl->GetTabPosi(4), UPageTab::TabPosi_End);
    pairs[4]->PopToTop();
    pairs[0]->PushToBottom();
    UGestureInfo swipe = touchtest::Gesture::Move(10, 5, 110, 5);
    ctrl->OnTPGesture(&swipe);
    std::vector<int> stack;
    for (UObjectData* child = ctrl->FirstChild(); child != nullptr;
         child = child == ctrl->LastChild() ? nullptr : child->Next())
        for (int i = 0; i < 5; ++i)
            if (child == pairs[static_cast<size_t>(i)])
                stack.push_back(i);
    EXPECT_EQ(stack, (std::vector<int>{0, 1, 2, 3, 4}));
}

class NamedCreator : public UAbstractTouchPadPageCreator
{
public:
    NamedCreator(std::string name, int* deleted) : m_Name(std::move(name)), m_pDeleted(deleted) {}
    ~NamedCreator() override { ++*m_pDeleted; }
    std::string GetCreatorName() override { return m_Name; }
    void CreatePageContent(UGraphObject*, const URect&) override {}

private:
    std::string m_Name;
    int* m_pDeleted;
};

// An unknown name gives null; a second creator under one name replaces and
// deletes the first.
TEST(PageCreatorFactoryTest, ReplacesUnderOneNameAndKnowsNoOther)
{
    UTouchPadPageCreatorFactory* factory = UTouchPadPageCreatorFactory::Instance();
    factory->ResetForTesting();
    EXPECT_EQ(factory->GetTouchPadPageCreator("UTouchPadVMappingPageCreator"), nullptr);
    int deleted = 0;
    auto* first = new NamedCreator("UTouchPadVMappingPageCreator", &deleted);
    factory->RegisterTouchPadPageCreator(first);
    EXPECT_EQ(factory->GetTouchPadPageCreator("UTouchPadVMappingPageCreator"), first);
    auto* second = new NamedCreator("UTouchPadVMappingPageCreator", &deleted);
    factory->RegisterTouchPadPageCreator(second);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(factory->GetTouchPadPageCreator("UTouchPadVMappingPageCreator"), second);
    EXPECT_EQ(factory->GetTouchPadPageCreator("Other"), nullptr);
    factory->ResetForTesting();
    EXPECT_EQ(deleted, 2);
}

// The page buttons mail the next or previous page at the release and are
// of the fixed height; the tool button keeps its children.
TEST_F(PageTabsTest, PageButtonsMailTheirPageAndToolButtonsKeepChildren)
{
    auto* page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
    page->Show();
    auto* next = new UTouchPadButtonNextPage(page, 0, 0, 0, 60, 90);
    auto* prev = new UTouchPadButtonPrevPage(page, 0, 70, 0, 60, 90);
    EXPECT_EQ(next->GetHeight(), 58);
    EXPECT_EQ(prev->GetHeight(), 58);
    UMessage up = WidgetMessages::Mouse(0x1001036, 5, 5);
    next->MouseLBUp(&up);
    prev->MouseLBUp(&up);
    std::vector<int> mails;
    for (const RecordingParentWidget::Event& e : page->TakeMail())
        if (e.id == 0x10010E7 || e.id == 0x10010E8)
            mails.push_back(e.id);
    EXPECT_EQ(mails, (std::vector<int>{0x10010E7, 0x10010E8}));

    auto* tool = new UTouchPadPageToolButton(page, 0, 0, 60, 80, 40);
    auto* child = new UTouchPadChildToolButton(page, 0, 90, 60, 80, 40);
    EXPECT_TRUE(tool->AddChildToolButton(child));
    EXPECT_EQ(tool->GetChildToolButtonList(), (std::vector<UTouchPadChildToolButton*>{child}));
    EXPECT_EQ(tool->GetType(), 214);
    EXPECT_EQ(child->GetType(), 212);
    EXPECT_STREQ(tool->GetPasteImgName(), "");
    delete page;
}
} // namespace
