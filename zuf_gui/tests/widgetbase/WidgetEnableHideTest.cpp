// Enabling and disabling a subtree with its focus and buddies; hiding;
// operation records; paste images from description text; clipping of a
// see-through widget that paints its background.

#include "CaptureLogOutput.h"
#include "UMultiText.h"
#include "UObjectVisitor.h"
#include "UWidget.h"
#include "UWidgetPrivate.h"
#include "UWidgetDisableVisitor.h"
#include "UWidgetEnableVisitor.h"

#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"

#include "../widget/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A widget that counts the calls of SetEnable and the changes they make.
class EnableCountingWidget : public UWidget
{
public:
    EnableCountingWidget(UObject* parent, short x, short y, short w, short h) : UWidget(parent, 0, x, y, w, h) {}
    void SetEnable(bool enable) override
    {
        ++m_Calls;
        const bool before = IsUsable();
        UWidget::SetEnable(enable);
        m_Flips += before != IsUsable() ? 1 : 0;
    }
    int m_Calls = 0;
    int m_Flips = 0;
};

class WidgetEnableHideTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->Show();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }
    // A shown widget that can hold the focus.
    template <typename W>
    W* Focusable(W* widget)
    {
        widget->InitFocusIndex(m_NextIndex++);
        widget->SetFocusEnable(true);
        widget->Show();
        return widget;
    }

    ScopedClipRectPool m_Pool{8192};
    std::unique_ptr<TestMainScreen> m_pScreen;
    int m_NextIndex = 0;
};
} // namespace

TEST_F(WidgetEnableHideTest, APanelOfThirtyNestedWidgetsFollowsIt)
{
    ScopedAssertRecorder asserts;
    auto* neighbour = Focusable(new EnableCountingWidget(m_pScreen.get(), 500, 0, 50, 50));
    auto* panel = Focusable(new EnableCountingWidget(m_pScreen.get(), 0, 0, 400, 400));
    // Five rows of five cells under the panel, and a nested pair in one cell.
    std::vector<EnableCountingWidget*> all;
    for (int r = 0; r < 5; ++r)
    {
        auto* row = Focusable(new EnableCountingWidget(panel, 0, static_cast<short>(r * 60), 400, 60));
        all.push_back(row);
        for (int c = 0; c < 5; ++c)
            all.push_back(Focusable(new EnableCountingWidget(row, static_cast<short>(c * 70), 0, 60, 50)));
    }
    auto* deep = Focusable(new EnableCountingWidget(all[8], 5, 5, 30, 30));
    all.push_back(deep);
    auto* deeper = Focusable(new EnableCountingWidget(deep, 2, 2, 10, 10));
    all.push_back(deeper);
    ASSERT_EQ(all.size(), 32u);
    ASSERT_TRUE(deeper->RequestFocus());
    ASSERT_TRUE(panel->IsFocusActive());

    panel->SetEnable(false);
    EXPECT_FALSE(deeper->IsFocusActive()) << "the focused descendant gave the focus up";
    EXPECT_FALSE(panel->IsFocusActive());
    EXPECT_TRUE(neighbour->IsFocusActive()) << "the focus went back to the sibling before the panel";
    for (size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_FALSE(all[i]->IsUsable()) << i;
        EXPECT_EQ(all[i]->m_Calls, 1) << i;
        EXPECT_EQ(all[i]->m_Flips, 1) << i;
        EXPECT_EQ(all[i]->GetWidgetState(), UWidget::STATE_DISABLE) << i;
    }
    // The same state again changes nothing below.
    panel->SetEnable(false);
    EXPECT_EQ(all[0]->m_Calls, 1);

    panel->SetEnable(true);
    for (size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_TRUE(all[i]->IsUsable()) << i;
        EXPECT_EQ(all[i]->m_Flips, 2) << i;
    }
    EXPECT_EQ(neighbour->m_Calls, 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(WidgetEnableHideTest, TwoBuddiesFlipExactlyOnce)
{
    auto* panel = new EnableCountingWidget(m_pScreen.get(), 0, 0, 400, 400);
    auto* a = new EnableCountingWidget(panel, 0, 0, 50, 20);
    auto* b = new EnableCountingWidget(panel, 60, 0, 50, 20);
    auto* outside = new EnableCountingWidget(m_pScreen.get(), 500, 0, 50, 20);
    a->SetBuddyWidget(outside);
    b->SetBuddyWidget(a); // b and a are now each other's buddies; outside still names a
    ASSERT_EQ(a->GetBuddyWidget(), b);

    a->SetEnable(false);
    EXPECT_FALSE(a->IsUsable());
    EXPECT_FALSE(b->IsUsable());
    EXPECT_EQ(a->m_Calls, 1);
    EXPECT_EQ(b->m_Calls, 1);
    EXPECT_FALSE(a->IsNotified());
    EXPECT_FALSE(b->IsNotified());
    EXPECT_TRUE(outside->IsUsable()) << "only a's buddy follows";

    // Disabling the panel reaches both buddies; each changes once.
    a->SetEnable(true);
    a->m_Flips = b->m_Flips = 0;
    panel->SetEnable(false);
    EXPECT_EQ(a->m_Flips, 1);
    EXPECT_EQ(b->m_Flips, 1);
    EXPECT_FALSE(a->IsUsable());
    EXPECT_FALSE(b->IsUsable());

    // The visitors do what their names say to widgets and nothing else.
    UWidgetEnableVisitor on;
    UWidgetDisableVisitor off;
    outside->Accept(off);
    EXPECT_FALSE(outside->IsUsable());
    outside->Accept(on);
    EXPECT_TRUE(outside->IsUsable());
    UObject plain(nullptr, 0);
    plain.Accept(off);
    UWidget::SetEnableChild(*outside, nullptr);
    EXPECT_FALSE(outside->IsUsable());
    UWidget::SetEnableChild(*outside, outside);
    EXPECT_TRUE(outside->IsUsable());
}

TEST_F(WidgetEnableHideTest, HidingPassesTheFocusBackAndTellsTheParent)
{
    auto* parent = Focusable(new RecordingParentWidget(m_pScreen.get(), 0, 0, 0, 400, 300));
    auto* first = Focusable(new UWidget(parent, 0, 0, 0, 50, 20));
    auto* second = Focusable(new UWidget(parent, 0, 60, 0, 50, 20));
    ASSERT_TRUE(second->RequestFocus());
    parent->Clear();
    second->Hide();
    EXPECT_FALSE(second->IsVisible());
    EXPECT_TRUE(first->IsFocusActive());
    EXPECT_FALSE(second->IsFocusActive());
    // The focus request, the focus arriving at the first widget, then the
    // hidden widget's own report naming it.
    EXPECT_EQ(parent->Script(), (std::vector<std::string>{"R 0x100201E", "R 0x100209C", "R 0x1002089"}));
    EXPECT_EQ(parent->m_Events.back().lParam, reinterpret_cast<long long>(second));
    // A widget without the focus only reports.
    parent->Clear();
    second->Show();
    parent->Clear();
    second->Hide();
    EXPECT_EQ(parent->Script(), std::vector<std::string>{"R 0x1002089"});
}

TEST_F(WidgetEnableHideTest, OperationRecordsNameTheLogNameOrTheLogCaption)
{
    ScopedCaptureLog log;
    UWidget widget(nullptr, 0, 0, 0, 10, 10);
    widget.SetCaption("Gain");
    widget.LogUI("Click");
    widget.SetNeedHideLog(true);
    widget.LogUI("Click");
    widget.SetUILog("Gain knob");
    widget.LogUI("Turn");
    std::vector<std::string> lines;
    for (const CapturedLine& line : log.LinesOf("zuvavir.operation"))
        lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"[Click:Gain]", "[Click:******]", "[Turn:Gain knob]"}));
}

TEST_F(WidgetEnableHideTest, PasteImagesFromDescriptionText)
{
    // The text, the image expected per state (null for none).
    struct Case
    {
        const char* text;
        std::vector<std::pair<int, const char*>> states; // states named; every other gets `others`
        const char* others;
    } cases[] = {
        {"up.png STATE_NORMAL down.png STATE_SINK", {{0, "up.png"}, {3, "down.png"}}, nullptr},
        {"any.png STATE_BOGUS", {}, "any.png"},
        {"lone.png", {}, "lone.png"},
        {"all.png STATE_MAX", {}, "all.png"},
        {"  f.png\tSTATE_FLOAT \r\n n.png   STATE_NORMAL\t ", {{0, "n.png"}, {2, "f.png"}}, nullptr},
        {"s.png STATE_STORAGE_FLOAT last.png", {}, "last.png"},
        {"e.png STATE_EDIT d.png STATE_DISABLE_SELECTED", {{14, "e.png"}, {11, "d.png"}}, nullptr},
        {"", {}, nullptr},
        {" \t ", {}, nullptr},
    };
    for (const Case& c : cases)
    {
        UWidget widget(nullptr, 0, 0, 0, 10, 10);
        widget.SetPasteImgName(UString(c.text));
        for (int state = 0; state < UWidget::STATE_MAX; ++state)
        {
            const char* expected = c.others;
            for (const auto& [s, name] : c.states)
            {
                if (s == state)
                    expected = name;
            }
            const char* got = widget.GetOwnPasteImgName(state);
            if (expected == nullptr)
            {
                EXPECT_EQ(got, nullptr) << '"' << c.text << "\" state " << state;
            }
            else
            {
                EXPECT_STREQ(got, expected) << '"' << c.text << "\" state " << state;
            }
        }
    }
    // The text form keeps the images of states it does not name.
    UWidget widget(nullptr, 0, 0, 0, 10, 10);
    widget.SetPasteImgName("base.png", UWidget::STATE_MAX);
    widget.SetPasteImgName(UString("pressed.png STATE_SINK"));
    EXPECT_STREQ(widget.GetOwnPasteImgName(3), "pressed.png");
    EXPECT_STREQ(widget.GetOwnPasteImgName(0), "base.png");
    EXPECT_STREQ(widget.GetOwnPasteImgName(17), "base.png");
}

TEST_F(WidgetEnableHideTest, ASeeThroughWidgetPaintingItsBackgroundHidesWhatLiesBelow)
{
    auto* parent = new UWidget(m_pScreen.get(), 0, 0, 0, 200, 200);
    auto* below = new UWidget(parent, 0, 10, 10, 100, 100);
    auto* above = new UWidget(parent, 0, 50, 50, 100, 100);
    above->SetTransparentToParent(true);
    parent->Show();
    below->Show();
    above->Show();
    const URegion whole(URect(10, 10, 110, 110));
    EXPECT_TRUE(WidgetSameRegion(below->GetExposedRegion(), whole)) << "see-through: nothing hidden";

    above->SetForcePaintBackGround(true);
    above->Hide();
    above->Show();
    URegion expected(whole);
    expected -= URegion(URect(50, 50, 150, 150));
    EXPECT_TRUE(WidgetSameRegion(below->GetExposedRegion(), expected)) << "painted background hides like an opaque one";
    URegion parentExpected(URect(0, 0, 200, 200));
    parentExpected -= URegion(URect(10, 10, 110, 110));
    parentExpected -= URegion(URect(50, 50, 150, 150));
    EXPECT_TRUE(WidgetSameRegion(parent->GetExposedRegion(), parentExpected));

    above->SetForcePaintBackGround(false);
    above->Hide();
    above->Show();
    EXPECT_TRUE(WidgetSameRegion(below->GetExposedRegion(), whole));
}

namespace
{
// A widget whose tip window the test puts in place.
class TipHoldingWidget : public UWidget
{
public:
    using UWidget::UWidget;
    UMultiText* GiveTipWindow(UObject* layer)
    {
        auto* tip = new UMultiText(layer, -1, 0, 0, 40, 20);
        WidgetPrivate()->m_pTipBar = tip;
        WidgetPrivate()->m_nTickTimes = 7;
        return tip;
    }
    UMultiText* TipWindow() const { return WidgetPrivate()->m_pTipBar; }
    int Ticks() const { return WidgetPrivate()->m_nTickTimes; }
};

// A parent that hides the tip again while it hears of the tip going.
class TipHidingParent : public RecordingParentWidget
{
public:
    using RecordingParentWidget::RecordingParentWidget;
    void HandleChildRequest(UChildMessage* request) override
    {
        RecordingParentWidget::HandleChildRequest(request);
        if (request->Message == 0x1002041 && m_pChild != nullptr)
            m_pChild->HideTip();
    }
    TipHoldingWidget* m_pChild = nullptr;
};
} // namespace

TEST_F(WidgetEnableHideTest, HidingTheTipTellsTheParentOnceEvenWhenItHidesAgain)
{
    auto* parent = new TipHidingParent(m_pScreen.get(), 0, 0, 0, 400, 300);
    auto* widget = new TipHoldingWidget(parent, 0, 10, 10, 50, 20);
    parent->m_pChild = widget;
    UObject layer(nullptr, 0);
    UMultiText* tip = widget->GiveTipWindow(&layer);
    ASSERT_EQ(layer.FirstChild(), static_cast<UObjectData*>(tip));
    widget->HideTip();
    EXPECT_EQ(widget->TipWindow(), nullptr);
    EXPECT_EQ(layer.FirstChild(), nullptr) << "the window is deleted";
    EXPECT_EQ(widget->Ticks(), 0);
    ASSERT_EQ(parent->Script(), std::vector<std::string>{"R 0x1002041"});
    EXPECT_EQ(parent->m_Events[0].lParam, 0);
    // Without a window the parent hears nothing.
    widget->HideTip();
    EXPECT_EQ(parent->m_Events.size(), 1u);
}

TEST_F(WidgetEnableHideTest, DisablingAWidgetUnderTheMouseTakesTheMouseAway)
{
    auto* parent = new RecordingParentWidget(m_pScreen.get(), 0, 0, 0, 400, 300);
    auto* widget = new UWidget(parent, 0, 10, 10, 50, 20);
    parent->Show();
    widget->Show();
    UMessage in{};
    in.Message = 0x1001034;
    widget->MouseIn(&in);
    ASSERT_TRUE(widget->GetHasMouse());
    EXPECT_EQ(widget->GetWidgetState(), UWidget::STATE_FLOAT);
    parent->DeliverMail();
    parent->Clear();
    widget->SetEnable(false);
    EXPECT_FALSE(widget->GetHasMouse());
    EXPECT_EQ(widget->GetWidgetState(), UWidget::STATE_DISABLE);
    parent->DeliverMail();
    EXPECT_EQ(parent->Ids(RecordingParentWidget::Mail), std::vector<int>{0x1002009});
    // Enabling again does not give it back.
    parent->Clear();
    widget->SetEnable(true);
    parent->DeliverMail();
    EXPECT_FALSE(widget->GetHasMouse());
    EXPECT_TRUE(parent->Ids(RecordingParentWidget::Mail).empty());
}

namespace
{
// Notes the classes it visits an object as, in order.
class ClassOrderVisitor : public UObjectVisitor
{
public:
    void VisitUObject(UObject*) override { m_Order += "O"; }
    void VisitUGraphObject(UGraphObject*) override { m_Order += "G"; }
    void VisitUWidget(UWidget*) override { m_Order += "W"; }
    std::string m_Order;
};
} // namespace

TEST_F(WidgetEnableHideTest, AWidgetIsVisitedAsAWidgetThenAsAnObject)
{
    UWidget widget(nullptr, 0, 0, 0, 10, 10);
    ClassOrderVisitor visitor;
    widget.Accept(visitor);
    EXPECT_EQ(visitor.m_Order, "WO");
}
