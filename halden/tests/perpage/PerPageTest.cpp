// Per-page containers: the multi-function buttons bound on every show, the
// gestures handed to the panel (a swipe that starts on a button turns the
// pages panel), the container tag, and the application page set stepping
// through its pages with each page's own buttons.

#include "UAppTouchPadPages.h"
#include "UAppTouchPadPerPage.h"
#include "UCmdTouchPadButton.h"
#include "UNextTouchPadButton.h"
#include "UTouchPadPagesPanel.h"
#include "UTouchPadPagesPanelAnimationProcessor.h"
#include "UTouchPadPerPage.h"

#include "IdRecorder.h"
#include "TouchPadTestSupport.h"

#include "UChildMessage.h"
#include "UMultiButtonSpec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
class PerPageTest : public touchtest::TouchPadAnimationScene
{
protected:
    void SetUp() override
    {
        TouchPadAnimationScene::SetUp();
        keys.Set("Clip_Widget_Interval_X", "0");
        keys.Set("Clip_Widget_Interval_Y", "0");
        keys.Set("UTouchPadPagesPanel_Progress_Offset", "2");
        keys.Set("Animation_Acceleration", "10");
        keys.Set("Animation_Sweep_Threshold", "500");
        keys.Set("Animation_Interval", "20000");
        keys.Set("TPPageMoveTriggeredMinOffset", "10");
        parent = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, kTouchW, kTouchH);
        parent->Show();
    }
    void TearDown() override
    {
        delete parent;
        parent = nullptr;
        manager.reset();
        TouchPadAnimationScene::TearDown();
    }

    std::unique_ptr<IdRecorder> manager = std::make_unique<IdRecorder>(UTouchPadPerPage::ID_MULTI_BUTTON_MANAGER);
    touchtest::TouchPadTestPage* parent = nullptr;
};

// Showing a page clears the multi-function buttons once, then adds the
// page's own in the order they were set, each with its index and a clone
// of the spec; a page without specs only clears them.
TEST_F(PerPageTest, ShowingRebindsTheMultiFunctionButtons)
{
    auto* page = new UTouchPadPerPage(parent, 0, 0, 0, 100, 60);
    UMultiButtonSpec gain(501);
    UMultiButtonSpec depth(502);
    page->SetMultiButton(&gain, 3);
    page->SetMultiButton(&depth, 1);
    manager->m_Received.clear();
    page->Show();
    ASSERT_EQ(manager->m_Received.size(), 3u);
    EXPECT_EQ(manager->m_Received[0].message, UTouchPadPerPage::MSG_CLEAR_MULTI_BUTTONS);
    EXPECT_EQ(manager->m_Received[1].message, UTouchPadPerPage::MSG_ADD_MULTI_BUTTON);
    EXPECT_EQ(manager->m_Received[1].wParam, 3);
    EXPECT_EQ(manager->m_Received[2].wParam, 1);
    const auto* first = reinterpret_cast<const UMultiButtonSpec*>(static_cast<intptr_t>(manager->m_Received[1].lParam));
    const auto* second = reinterpret_cast<const UMultiButtonSpec*>(static_cast<intptr_t>(manager->m_Received[2].lParam));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &gain);
    EXPECT_EQ(first->GetFuncId(), 501);
    EXPECT_EQ(second->GetFuncId(), 502);
    // Shown again, bound again.
    page->Hide();
    manager->m_Received.clear();
    page->Show();
    EXPECT_EQ(manager->m_Received.size(), 3u);

    auto* bare = new UTouchPadPerPage(parent, 0, 100, 0, 100, 60);
    manager->m_Received.clear();
    bare->Show();
    ASSERT_EQ(manager->m_Received.size(), 1u);
    EXPECT_EQ(manager->m_Received[0].message, UTouchPadPerPage::MSG_CLEAR_MULTI_BUTTONS);
    EXPECT_EQ(page->GetType(), 262);
    EXPECT_EQ(std::string(page->GetWidgetType().CStr()), "UTouchPadPerPage");
}

// A gesture on the page reaches its parent as the forwarded-gesture
// request carrying the same record.
TEST_F(PerPageTest, GesturesReachTheParent)
{
    auto* page = new UTouchPadPerPage(parent, 0, 0, 0, 100, 60);
    page->Show();
    touchtest::SendGesture(*page, touchtest::Gesture::Move(10, 20, 30, 25));
    ASSERT_FALSE(parent->gestures.empty());
    const UGestureInfo& got = parent->gestures.back();
    EXPECT_EQ(got.PrevX, 10);
    EXPECT_EQ(got.PrevY, 20);
    EXPECT_EQ(got.CurX, 30);
    EXPECT_EQ(got.CurY, 25);
}

// A swipe that starts on a command button of the first page turns the
// panel to the second page.
TEST_F(PerPageTest, SwipeStartingOnAButtonTurnsThePanel)
{
    auto* panel = new UTouchPadPagesPanel(parent, 0, 0, 0, kTouchW, 110);
    auto* first = new UTouchPadPerPage(nullptr, 0, 0, 0, kTouchW, 100);
    auto* second = new UTouchPadPerPage(nullptr, 0, 0, 0, kTouchW, 100);
    panel->AddPage(first);
    panel->AddPage(second);
    auto* button = new UCmdTouchPadButton(first, 0, 20, 20, 80, 40);
    panel->Show();
    ASSERT_EQ(panel->GetCurrentPage(), 0);
    touchtest::SendGesture(*button, touchtest::Gesture::First(60, 40));
    short x = 60;
    for (int moved = 0; moved < 120; moved += 10)
    {
        touchtest::SendGesture(*button, touchtest::Gesture::Move(x, 40, static_cast<short>(x - 10), 40).Speeds(-900, 0));
        x = static_cast<short>(x - 10);
    }
    touchtest::SendGesture(*button, touchtest::Gesture::Last(x, 40));
    for (int i = 0; i < 400 && panel->GetAnimationProcessor()->IsAnimating(); ++i)
        Ticks(1, 20000);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
}

// The tag is "Page:" and the text; the tag request collects it, and a page
// without a tag adds nothing.
TEST_F(PerPageTest, TagRequestCollectsTheTag)
{
    auto* tagged = new UTouchPadPerPage(parent, 0, 0, 0, 100, 60);
    tagged->SetTagName("Main");
    EXPECT_EQ(tagged->GetTagName(), "Page:Main");
    auto* child = new UWidget(tagged, 0, 0, 0, 10, 10);
    std::vector<std::string> tags;
    child->RequestToParent(UTouchPadPerPage::REQ_CONTAINER_TAGS, static_cast<long long>(reinterpret_cast<intptr_t>(&tags)));
    EXPECT_EQ(tags, (std::vector<std::string>{"Page:Main"}));

    auto* plain = new UTouchPadPerPage(parent, 0, 100, 0, 100, 60);
    auto* other = new UWidget(plain, 0, 0, 0, 10, 10);
    tags.clear();
    other->RequestToParent(UTouchPadPerPage::REQ_CONTAINER_TAGS, static_cast<long long>(reinterpret_cast<intptr_t>(&tags)));
    EXPECT_TRUE(tags.empty());
}

// An application page set of three pages, built as a subclass builds it.
class ThreeAppPages : public UAppTouchPadPages
{
public:
    explicit ThreeAppPages(UObject* parent) : UAppTouchPadPages(0)
    {
        ResetParent(parent);
        for (int i = 0; i < 3; ++i)
        {
            auto* page = new UAppTouchPadPerPage(this, 0, 0, 0, 1000, 300);
            page->CreateNextPageButton();
            m_AppPageList.push_back(page);
        }
        ShowCurrentPage();
    }
    void OnSpin(UMessage*) override {}
    void OnUpDown(UMessage*) override {}
    void InitBottomButtonArray() override {}

    UAppTouchPadPerPage* Page(int i) { return static_cast<UAppTouchPadPerPage*>(m_AppPageList[i]); }
    void Click(int childId)
    {
        UChildMessage request{childId, REQ_CLICKED, 0, 0, 0};
        HandleChildRequest(&request);
    }
};

TEST_F(PerPageTest, AppPagesStepWithTheirButtons)
{
    auto* pages = new ThreeAppPages(parent);
    pages->Show();
    UAppTouchPadPerPage* page0 = pages->Page(0);
    EXPECT_EQ(page0->GetNextButton()->GetHeight(), 58);
    EXPECT_EQ(page0->GetNextButton()->GetWidth(), 120);
    EXPECT_TRUE(page0->GetPrevButton()->IsDisabled());
    EXPECT_FALSE(page0->GetPrevButton()->IsVisible());
    EXPECT_FALSE(page0->GetNextButton()->IsDisabled());
    EXPECT_TRUE(page0->GetNextButton()->IsVisible());

    pages->Click(UAppTouchPadPages::next_button_id);
    pages->Click(UAppTouchPadPages::next_button_id);
    EXPECT_EQ(pages->GetCurrentPage(), 2);
    UAppTouchPadPerPage* page2 = pages->Page(2);
    EXPECT_TRUE(page2->IsVisible());
    EXPECT_FALSE(page0->IsVisible());
    EXPECT_FALSE(page2->GetNextButton()->IsVisible());
    EXPECT_TRUE(page2->GetNextButton()->IsDisabled());
    EXPECT_FALSE(page2->GetPrevButton()->IsDisabled());
    pages->Click(UAppTouchPadPages::next_button_id);
    EXPECT_EQ(pages->GetCurrentPage(), 2);

    pages->Click(UAppTouchPadPages::prev_button_id);
    EXPECT_EQ(pages->GetCurrentPage(), 1);
    EXPECT_TRUE(pages->Page(1)->IsVisible());
    EXPECT_FALSE(page2->IsVisible());
}
} // namespace
