#include "TouchPadTestSupport.h"

#include "DelegateOracle.h"
#include "ScopedAssertRecorder.h"
#include "UIconLib.h"
#include "UPanelCtrl.h"
#include "UTouchPadButton.h"
#include "UTouchPadDropDownBox.h"
#include "UTouchPadDropDownBoxCalloutBox.h"
#include "UTouchPadDynamicCalloutBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
long long DropDownParam(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

UChildMessage ClickFrom(int childId)
{
    UChildMessage mail{};
    mail.Message = UWidget::MAIL_BUTTON_CLICKED;
    mail.ChildId = childId;
    return mail;
}
} // namespace

// A touch panel of 800 x 768 with the default button size (166 x 90, gap
// 4) and a recording owner as the boxes' logical parent.
class TouchPadDropDownBoxTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        touchScreen.reset();
        touchScreen = std::make_unique<touchtest::TouchPadTestScreen>(touchtest::TouchPadTestScreen::SecondScreen,
                                                                      800, 768);
        owner = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 10, 10);
    }

    UWidget* Target(short x, short y)
    {
        auto* target = new UWidget(TouchAppLayer(), 0, x, y, 120, 40);
        target->Show();
        return target;
    }
    std::unique_ptr<UTouchPadDropDownBox> Box(UGraphObject* target, int size, ULayoutDirection direction)
    {
        auto box = std::make_unique<UTouchPadDropDownBox>(target, size, direction);
        box->SetLogicalparent(owner);
        return box;
    }
    static std::vector<int> Place(UGraphObject& box)
    {
        return {box.GetPosi()->GetX(), box.GetPosi()->GetY(), box.GetWidth(), box.GetHeight()};
    }
    static std::vector<bool> Selected(const UTouchPadDropDownBox& box)
    {
        std::vector<bool> out;
        for (int i = 0; i < box.GetButtonCount(); ++i)
            out.push_back(box.GetButton(i)->IsSelected());
        return out;
    }

    RecordingParentWidget* owner = nullptr;
    // The boxes' scroll bars.
    touchtest::ScopedTouchScrollFactory m_Factory;
};

// Below, above (direction 1), the fall-backs, and beside, vertically
// centred, with at most seven rows and a scroll bar over the rest.
TEST_F(TouchPadDropDownBoxTest, TheBoxOpensBelowAboveOrBesideItsTarget)
{
    struct Case
    {
        const char* name;
        short tx, ty;
        int size;
        ULayoutDirection direction;
        std::vector<int> place;
        ULayoutDirection finalDirection;
        bool scrollBar;
    };
    const Case cases[] = {
        {"below", 100, 100, 3, LayoutDirection_TopToBottom, {77, 140, 166, 278}, LayoutDirection_TopToBottom, false},
        {"above, no room below", 100, 600, 3, LayoutDirection_TopToBottom, {77, 322, 166, 278},
         LayoutDirection_BottomToTop, false},
        {"above by direction", 100, 400, 3, LayoutDirection_BottomToTop, {77, 122, 166, 278},
         LayoutDirection_BottomToTop, false},
        {"below, no room above", 100, 100, 3, LayoutDirection_BottomToTop, {77, 140, 166, 278},
         LayoutDirection_TopToBottom, false},
        {"beside, left of the target", 300, 300, 5, LayoutDirection_TopToBottom, {134, 151, 166, 466},
         LayoutDirection_TopToBottom, false},
        {"beside, right of the target", 100, 300, 5, LayoutDirection_BottomToTop, {220, 151, 166, 466},
         LayoutDirection_TopToBottom, false},
        {"ten beside: seven rows", 300, 300, 10, LayoutDirection_TopToBottom, {134, 69, 166, 630},
         LayoutDirection_TopToBottom, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto box = Box(Target(c.tx, c.ty), c.size, c.direction);
        EXPECT_EQ(touchScreen.get(), box->Parent());
        EXPECT_EQ(c.place, Place(*box));
        EXPECT_EQ(c.finalDirection, box->GetLayoutDirection());
        EXPECT_EQ(c.size * 94 - 4, box->GetContentPanel()->GetHeight());
        EXPECT_EQ(c.size * 94 - 4, box->GetContentSizeY());
        EXPECT_EQ(c.scrollBar, box->HasVScrollBar());
        for (int i = 0; i < c.size; ++i)
            EXPECT_EQ(i * 94, box->GetButton(i)->GetPosi()->GetY() - box->GetContentPanel()->GetPosi()->GetY())
                << "button " << i;
    }
}

TEST_F(TouchPadDropDownBoxTest, SelectionSkipsDisabledEntriesAndWraps)
{
    auto box = Box(Target(100, 100), 5, LayoutDirection_TopToBottom);
    box->GetButton(1)->SetEnable(false);
    box->GetButton(3)->SetEnable(false);
    struct Step
    {
        const char* action;
        int arg;
        int current;
    };
    const Step steps[] = {{"set", 1, 2},      {"increase", 0, 4}, {"increase", 0, 0}, {"decrease", 0, 4},
                          {"decrease", 0, 2}, {"decrease", 0, 0}, {"set", 7, 0},      {"set", 4, 4},
                          {"set", -1, -1},    {"increase", 0, 0}, {"set", -1, -1},    {"decrease", 0, 0}};
    for (const Step& s : steps)
    {
        const std::string action = s.action;
        if (action == "set")
            box->SetCurIndex(s.arg);
        else if (action == "increase")
            box->Increase();
        else
            box->Decrease();
        EXPECT_EQ(s.current, box->GetCurIndex()) << action << " " << s.arg;
        std::vector<bool> expected(5, false);
        if (s.current >= 0)
            expected[static_cast<size_t>(s.current)] = true;
        EXPECT_EQ(expected, Selected(*box)) << action << " " << s.arg;
    }
    for (int i = 0; i < 5; ++i)
        box->GetButton(i)->SetEnable(false);
    box->SetCurIndex(0);
    EXPECT_EQ(-1, box->GetCurIndex()) << "nothing usable: no selection";
    box->Increase();
    EXPECT_EQ(-1, box->GetCurIndex());
}

// A tapped disabled entry selects the next usable one, and the owner hears
// the tapped index; taps from other children are ignored.
TEST_F(TouchPadDropDownBoxTest, ATapMailsTheTappedIndex)
{
    auto box = Box(Target(100, 100), 4, LayoutDirection_TopToBottom);
    box->GetButton(1)->SetEnable(false);
    UChildMessage tap = ClickFrom(UTouchPadDropDownBox::kFirstButtonId + 1);
    box->HandleChildMessage(&tap);
    EXPECT_EQ(2, box->GetCurIndex());
    for (int id : {UTouchPadDropDownBox::kFirstButtonId + 4, UTouchPadDropDownBox::kFirstButtonId - 1, 7})
    {
        UChildMessage other = ClickFrom(id);
        box->HandleChildMessage(&other);
    }
    EXPECT_EQ(2, box->GetCurIndex());
    owner->DeliverMail();
    const auto chosen = owner->EventsOf(UTouchPadDropDownBox::MAIL_CHOSEN);
    ASSERT_EQ(1u, chosen.size());
    EXPECT_EQ(1, chosen[0].lParam);
}

TEST_F(TouchPadDropDownBoxTest, ShowPublishesAndDestructionTellsTheOwnerFirst)
{
    touchtest::PublishRecorder published({UTouchPadDropDownBox::PUB_BOX_SHOWN});
    auto box = Box(Target(100, 100), 2, LayoutDirection_TopToBottom);
    const long long address = DropDownParam(box.get());
    box->Show();
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ((std::vector<long long>{address}), published.LParamsOf(UTouchPadDropDownBox::PUB_BOX_SHOWN));
    std::vector<UObject*> handled;
    box->AddHandleObject(handled);
    EXPECT_EQ((std::vector<UObject*>{box.get(), box->GetButton(0), box->GetButton(1)}), handled);

    ScopedAssertRecorder asserts;
    EXPECT_EQ(nullptr, box->GetButton(2));
    EXPECT_EQ(nullptr, box->GetButton(-1));
    EXPECT_EQ(2u, asserts.Count());

    box->SetWidth(120);
    EXPECT_EQ(120, box->GetContentPanel()->GetWidth());
    EXPECT_EQ(120, box->GetButton(1)->GetWidth());

    box.reset();
    const auto going = owner->EventsOf(UTouchPadDropDownBox::REQ_BOX_GOING);
    ASSERT_EQ(1u, going.size());
    EXPECT_EQ(address, going[0].lParam);

    // Without a logical parent the tree parent (the screen) is asked.
    UTouchPadDropDownBox plain(Target(100, 100), 1, LayoutDirection_TopToBottom);
    EXPECT_EQ(touchScreen.get(), plain.GetLogicalparent());
}

TEST_F(TouchPadDropDownBoxTest, ASizeBelowOneIsReported)
{
    ScopedAssertRecorder asserts;
    UTouchPadDropDownBox box(Target(100, 100), 0, LayoutDirection_TopToBottom);
    EXPECT_EQ(0, box.GetButtonCount());
    box.Increase();
    box.SetCurIndex(0);
    EXPECT_EQ(-1, box.GetCurIndex());
    EXPECT_EQ((std::vector<std::string>{"size > 0"}), asserts.Reported());
}

// The callout variant's arrow offset: 19 for the default arrow and for a
// picture that does not load, else half the picture across its edge + 6.
TEST_F(TouchPadDropDownBoxTest, TheCalloutVariantWorksOutItsArrowOffset)
{
    UIconLib::Instance()->AddIconFilesDir(UString((DelegateSkinDir() + "/icons").c_str()));
    struct Case
    {
        const char* image;
        Callout_Orientation orientation;
        int offset;
        const char* name;
    };
    const Case cases[] = {
        {nullptr, Callout_Top, 19, "TouchPanel_DropDownBox_Arrow"},
        {"No_Such_Arrow", Callout_Top, 19, "No_Such_Arrow"},
        {"SysMenu_Expand_Close_Normal", Callout_Left, 10 / 2 + 6, "SysMenu_Expand_Close_Normal"},
        {"SysMenu_Expand_Close_Normal", Callout_Bottom, 12 / 2 + 6, "SysMenu_Expand_Close_Normal"},
        {"SysMenu_Expand_Close_Normal", Callout_Top_NoArrow, 0, "SysMenu_Expand_Close_Normal"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.image != nullptr ? c.image : "default");
        UTouchPadDropDownBoxCalloutBox box(Target(100, 100), 2, LayoutDirection_TopToBottom, c.orientation, -1,
                                           c.image);
        EXPECT_EQ(c.offset, box.GetArrowOffset());
        EXPECT_STREQ(c.name, box.GetArrowImageName().CStr());
        ASSERT_NE(nullptr, box.GetCalloutBox());
        EXPECT_EQ(c.offset, box.GetCalloutBox()->GetOffset());
        EXPECT_EQ(box.Parent(), box.GetCalloutBox()->Parent()) << "the frame stands beside the box";
    }
    UTouchPadDropDownBoxCalloutBox given(Target(100, 100), 2, LayoutDirection_TopToBottom, Callout_Top, 33, nullptr);
    EXPECT_EQ(33, given.GetArrowOffset());
    UIconLib::Instance()->ResetForTesting();
}

// The frame follows the box; either may go first.
TEST_F(TouchPadDropDownBoxTest, TheFrameFollowsTheBoxAndEitherMayGoFirst)
{
    auto* box = new UTouchPadDropDownBoxCalloutBox(Target(100, 100), 2, LayoutDirection_TopToBottom, Callout_Top,
                                                   20, nullptr);
    UTouchPadDynamicCalloutBox* frame = box->GetCalloutBox();
    ASSERT_NE(nullptr, frame);
    box->Show();
    EXPECT_TRUE(frame->IsVisible());
    box->Hide();
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_FALSE(box->IsVisible());
    box->SetWidth(140);
    EXPECT_EQ(box->GetWidth(), box->GetContentPanel()->GetWidth());
    EXPECT_EQ(box->GetWidth(), box->GetButton(0)->GetWidth());
    delete frame;
    EXPECT_EQ(nullptr, box->GetCalloutBox());
    box->Show();
    box->SetPosi(10, 20);
    EXPECT_EQ(10, box->GetPosi()->GetX());
    delete box;

    auto* second = new UTouchPadDropDownBoxCalloutBox(Target(100, 100), 2, LayoutDirection_TopToBottom, Callout_Top,
                                                      20, nullptr);
    delete second;
}
