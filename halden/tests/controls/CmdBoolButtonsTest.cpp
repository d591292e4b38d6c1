// The command, bool and switch buttons of the touch panel against the
// function library, a fake owner of the parameter and the first UI queue:
// the selection broadcast, type codes and widget states, releases that
// must post nothing, the icons by state, the switch-probe highlight, the
// both-side halves and the offsets of the imaging-preset captions.

#include "UBoolTouchPadButton.h"
#include "UBoolUDTouchPadButton.h"
#include "UBothsideTouchPadButton.h"
#include "UCmdTouchPadButton.h"
#include "UCmdTouchPadButtonSaveSpec.h"
#include "UExamModeButton.h"
#include "UExitTouchPadButton.h"
#include "UHideTouchPadButton.h"
#include "UIconTouchPadButton.h"
#include "UColorChangableMultiText.h"
#include "UProtocolSelectTouchPadButton.h"
#include "UProtocolSelectTouchPadWidget.h"
#include "UQuickSwitchTouchPadButton.h"
#include "UQwertyButton.h"
#include "USwitchTouchPadButton.h"
#include "UTouchPadAdvanceFeatureCmdButton.h"
#include "UTouchPadIPButton.h"
#include "UTouchPadShaodwIPButton.h"
#include "UTouchPadSwitchProbeButton.h"
#include "UVistelleCmdTouchButton.h"
#include "UVistelleSwitchTouchButton.h"

#include "FakeParamOwner.h"
#include "ScopedMenuFuncLibrary.h"
#include "SkinIconFolder.h"
#include "TouchPadTestSupport.h"
#include "UiEvents.h"
#include "UiQueueReader.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMail.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "UUiCenterBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kOwnerId = 0x1001310;
constexpr int kMsgIn = 0x2101;
constexpr int kMsgOut = 0x2102;
constexpr int kMsgDown = 0x1001035;
constexpr int kMsgUp = 0x1001036;
constexpr int kPubReleased = 0x1000032;

class ButtonsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
        page->Show();
        released = std::make_unique<touchtest::PublishRecorder>(std::initializer_list<int>{kPubReleased});
    }
    void TearDown() override
    {
        released.reset();
        delete page;
        page = nullptr;
        owner.reset();
        TouchPadScene::TearDown();
    }

    // A function whose target is the fake owner, with the item's wParam.
    void AddParam(int funcId, const char* caption, unsigned char state = 0, int itemWParam = 0)
    {
        UFuncItem item;
        item.SetDynFuncItem(funcId, ScopedMenuFuncLibrary::ParamFunc, 0, kOwnerId, kMsgIn, kMsgOut, 0, itemWParam,
                            UString(caption), state, UString(""), true, UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }
    template <class B> B* Shown(B* button)
    {
        button->Show();
        return button;
    }
    static void Press(UTouchPadButton* button, short x = 40, short y = 40)
    {
        UMessage down = WidgetMessages::Mouse(kMsgDown, x, y);
        button->MouseLBDown(&down);
    }
    static void Release(UTouchPadButton* button, short x = 40, short y = 40)
    {
        UMessage up = WidgetMessages::Mouse(kMsgUp, x, y);
        button->MouseLBUp(&up);
    }
    static void Tap(UTouchPadButton* button)
    {
        Press(button);
        Release(button);
    }
    std::vector<long long> TakeReleased()
    {
        std::vector<long long> out = released->LParamsOf(kPubReleased);
        released->published.clear();
        return out;
    }

    ScopedMenuFuncLibrary functions;
    UiQueueReader queue;
    std::unique_ptr<FakeParamOwner> owner = std::make_unique<FakeParamOwner>(kOwnerId, kMsgIn, kMsgOut);
    touchtest::TouchPadTestPage* page = nullptr;
    std::unique_ptr<touchtest::PublishRecorder> released;
};

// The selection broadcast: the first n ids of the array (n = wParam low
// byte) are looked at, and the high byte chooses select or deselect.
TEST_F(ButtonsTest, SelectionBroadcastLooksAtTheFirstNIds)
{
    struct Row
    {
        short wParam;
        int funcId;
        bool selectedBefore;
        bool selectedAfter;
    };
    const Row rows[] = {
        {0x0003, 7, false, true},  // 7 is among the three: selected
        {0x0103, 7, true, false},  // the same ids with a high byte: deselected
        {0x0002, 9, false, false}, // 9 is the third id, beyond the count of two
        {0x0003, 9, false, true},  // and within a count of three
        {0x0003, 8, false, false}, // not listed at all
    };
    int32_t ids[] = {5, 7, 9};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.wParam) + " func " + std::to_string(row.funcId));
        auto* button = Shown(new UCmdTouchPadButton(page, 0, 10, 10, 80, 40));
        button->SetFuncId(row.funcId);
        button->SetSelected(row.selectedBefore);
        UObject publisher(nullptr, 0);
        publisher.PublishMessage(UCmdTouchPadButton::PUB_SELECT_FUNCTIONS, row.wParam,
                                 static_cast<long long>(reinterpret_cast<intptr_t>(ids)));
        EXPECT_EQ(button->IsSelected(), row.selectedAfter);
        delete button;
    }
}

// The item-changed broadcast re-reads the item of the button's own id only.
TEST_F(ButtonsTest, ItemChangedReinitialisesTheButtonOfThatId)
{
    functions.Add(31, ScopedMenuFuncLibrary::CmdFunc, "Freeze");
    functions.Add(32, ScopedMenuFuncLibrary::CmdFunc, "Other");
    auto* button = Shown(new UCmdTouchPadButton(31, page, 0, 0));
    EXPECT_STREQ(button->GetCaption(), "Freeze");
    EXPECT_EQ(button->GetWidth(), 146);
    EXPECT_EQ(button->GetHeight(), 76);
    UFuncLibrary::GetInstance()->RemoveDynFuncitem(31);
    functions.Add(31, ScopedMenuFuncLibrary::CmdFunc, "Unfreeze");
    UObject publisher(nullptr, 0);
    int32_t other = 32;
    publisher.PublishMessage(UCmdTouchPadButton::PUB_FUNCTION_ITEM_CHANGED, 0,
                             static_cast<long long>(reinterpret_cast<intptr_t>(&other)));
    EXPECT_STREQ(button->GetCaption(), "Freeze");
    int32_t own = 31;
    publisher.PublishMessage(UCmdTouchPadButton::PUB_FUNCTION_ITEM_CHANGED, 0,
                             static_cast<long long>(reinterpret_cast<intptr_t>(&own)));
    EXPECT_STREQ(button->GetCaption(), "Unfreeze");
}

// The item gives caption, disabled and selected state; an enabled item
// does not enable a disabled button; a missing item changes nothing.
TEST_F(ButtonsTest, InitParamFollowsTheFunctionItem)
{
    struct Row
    {
        const char* name;
        bool addItem;
        unsigned char state;
        bool enabledBefore;
        const char* caption;
        bool enabledAfter;
        bool selectedAfter;
    };
    const Row rows[] = {
        {"on, enabled", true, 0, true, "Item", true, true},
        {"off", true, 1, true, "Item", true, false},
        {"disabled", true, 2, true, "Item", false, true},
        {"enabled item keeps a disabled button", true, 0, false, "Item", false, true},
        {"no item", false, 0, true, "Before", true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.addItem)
            functions.AddOwned(41, ScopedMenuFuncLibrary::CmdFunc, "Item", 0, 0, 0, row.state);
        auto* button = Shown(new UCmdTouchPadButton(page, 0, 10, 10, 80, 40));
        button->SetCaption("Before");
        button->SetEnable(row.enabledBefore);
        button->SetFuncId(41);
        button->InitParam();
        EXPECT_STREQ(button->GetCaption(), row.caption);
        EXPECT_EQ(!button->IsDisabled(), row.enabledAfter);
        EXPECT_EQ(button->IsSelected(), row.selectedAfter);
        delete button;
        UFuncLibrary::GetInstance()->RemoveDynFuncitem(41);
    }
}

// "3D/4D" exactly gives 219; any other text 220. The both-side button reads
// its own copy of the style and leaves the touch-pad button's alone.
TEST_F(ButtonsTest, TypeCodesFollowTheStyleTextExactly)
{
    struct Row
    {
        const char* style;
        int cmd;
        int bothside;
    };
    const Row rows[] = {{"3D/4D", 219, 171}, {"3D/4D ", 220, 170}, {"3d/4d", 220, 170}, {"", 220, 170}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string("'") + row.style + "'");
        auto* cmd = new UCmdTouchPadButton(page, 0, 0, 0, 80, 40);
        cmd->SetAppUiStyle(row.style);
        EXPECT_EQ(cmd->GetType(), row.cmd);
        auto* both = new UBothsideTouchPadButton(page, 0, 0, 0, 80, 40);
        both->SetAppUiStyle(row.style);
        EXPECT_EQ(both->GetType(), row.bothside);
        EXPECT_EQ(both->GetAppUiStyle(), "");
        delete cmd;
        delete both;
    }
}

// Every kind answers its own type code and widget type.
TEST_F(ButtonsTest, EveryKindAnswersItsTypeAndWidgetType)
{
    struct Row
    {
        const char* name;
        UTouchPadButton* button;
        int type;
        const char* widgetType;
    };
    const Row rows[] = {
        {"cmd", new UCmdTouchPadButton(page, 0, 0, 0, 80, 40), 220, "UCmdTouchPadButton"},
        {"icon", new UIconTouchPadButton(page, 0, 0, 0, 80, 40), 243, "UCmdTouchPadButton"},
        {"quick switch", new UQuickSwitchTouchPadButton(page, 0, 0, 0, 80, 40), 220, "UCmdTouchPadButton"},
        {"ip", new UTouchPadIPButton(page, 0, 0, 0, 80, 40), 257, "UCmdTouchPadButton"},
        {"shadow ip", new UTouchPadShaodwIPButton(page, 0, 0, 0, 80, 40), 257, "UCmdTouchPadButton"},
        {"vistelle cmd", new UVistelleCmdTouchButton(page, 0, 0, 0, 80, 40), 220, "UCmdTouchPadButton"},
        {"advance", new UTouchPadAdvanceFeatureCmdButton(page, 0, 0, 0, 80, 40), 179,
         "UTouchPadAdvanceFeatureCmdButton"},
        {"bool", new UBoolTouchPadButton(page, 0, 0, 0, 80, 40), 176, "UTouchPadButton"},
        {"switch", new USwitchTouchPadButton(page, 0, 0, 0, 80, 40), 177, "UTouchPadButton"},
        {"vistelle switch", new UVistelleSwitchTouchButton(page, 0, 0, 0, 80, 40), 177, "UTouchPadButton"},
        {"bool ud", new UBoolUDTouchPadButton(page, 0, 0, 0, 80, 40), 178, "UTouchPadButton"},
        {"bothside", new UBothsideTouchPadButton(page, 0, 0, 0, 80, 40), 170, "UTouchPadButton"},
        {"probe", new UTouchPadSwitchProbeButton(page, 0, 0, 0, 80, 40), 267, "UTouchPadSwitchProbeButton"},
        {"qwerty", new UQwertyButton(page, 0, 0, 0, 80, 40), 123, "UTouchPadButton"},
        {"exit", new UExitTouchPadButton(page, 0, 0, 0, 80, 40, 0x3001), 125, "UTouchPadButton"},
        {"hide", new UHideTouchPadButton(page, 0, 0, 0, 80, 40), 125, "UTouchPadButton"},
        {"exam mode", new UExamModeButton(page, 0, 0, 0, 80, 40), 123, "UTouchPadButton"},
        {"protocol", new UProtocolSelectTouchPadButton(page, 0, 0, 12), 202, "UTouchPadButton"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.button->GetType(), row.type);
        EXPECT_EQ(std::string(row.button->GetWidgetType().CStr()), row.widgetType);
        delete row.button;
    }
}

// Pressed comes first: 9 or 3 even while disabled or edited; released,
// the touch-pad button's rule.
TEST_F(ButtonsTest, WidgetStateOfPressedAndReleasedButtons)
{
    struct Row
    {
        const char* name;
        bool pressed;
        bool selected;
        bool disabled;
        bool editing;
        int state;
    };
    const Row rows[] = {
        {"pressed selected", true, true, false, false, 9},
        {"pressed selected disabled", true, true, true, false, 9},
        {"pressed selected editing", true, true, false, true, 9},
        {"pressed", true, false, false, false, 3},
        {"pressed disabled", true, false, true, false, 3},
        {"released selected", false, true, false, false, 7},
        {"released selected disabled", false, true, true, false, 1},
        {"released selected editing", false, true, false, true, 0},
        {"released", false, false, false, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* button = Shown(new UCmdTouchPadButton(page, 0, 10, 10, 80, 40));
        button->SetSelected(row.selected);
        if (row.pressed)
            Press(button);
        ASSERT_EQ(button->IsSink(), row.pressed);
        if (row.disabled)
            button->SetEnable(false);
        button->SetEditing(row.editing);
        EXPECT_EQ(static_cast<int>(button->GetWidgetState()), row.state);
        button->SetEditing(false);
        delete button;
    }
}

// A release posts the click and publishes the release only when the
// button is enabled, pressed and not edited.
TEST_F(ButtonsTest, ReleasePostsOnlyForAnEnabledPressedButtonOutsideEditing)
{
    functions.Add(51, ScopedMenuFuncLibrary::CmdFunc, "Store");
    struct Row
    {
        const char* name;
        bool press;
        bool disable;
        bool edit;
        bool posts;
    };
    const Row rows[] = {
        {"plain tap", true, false, false, true},
        {"disabled after the press", true, true, false, false},
        {"not pressed", false, false, false, false},
        {"edited after the press", true, false, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* button = Shown(new UCmdTouchPadButton(51, page, 10, 10));
        if (row.press)
            Press(button);
        if (row.disable)
            button->SetEnable(false);
        button->SetEditing(row.edit);
        Release(button);
        if (row.posts)
        {
            EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{51, UA_CLICK, 0}}));
            EXPECT_EQ(TakeReleased(), (std::vector<long long>{51}));
        }
        else
        {
            EXPECT_TRUE(TakeUiEvents().empty());
            EXPECT_TRUE(TakeReleased().empty());
        }
        button->SetEditing(false);
        delete button;
    }
}

// With only the normal and the invalid icon of a stem, every state shows
// the normal one but the disabled state, which shows the invalid one.
TEST_F(ButtonsTest, IconsFallBackToTheNormalIcon)
{
    SkinIconFolder icons;
    const UImage* normal = icons.Add("Stem_Normal", 20, 10);
    const UImage* invalid = icons.Add("Stem_Invalid", 20, 10);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(invalid, nullptr);
    auto* button = Shown(new UCmdTouchPadButton(page, 0, 10, 10, 80, 40));
    UNewWidgetInfo info;
    info.m_specialProperties.emplace_back(UString("icon_name"), UString("Stem"));
    button->ApplyWidgetInfo(info, nullptr);
    EXPECT_EQ(button->GetIconFileName(), "Stem");
    for (int state : {0, 2, 3, 4, 7, 9})
    {
        SCOPED_TRACE(state);
        EXPECT_EQ(button->GetImage(static_cast<UWidget::UWidgetState>(state)), normal);
    }
    EXPECT_EQ(button->GetImage(UWidget::STATE_DISABLE), invalid);
}

// The activated and pressed icons, when present, take their states.
TEST_F(ButtonsTest, IconsOfEveryStateTakeTheirStates)
{
    SkinIconFolder icons;
    const UImage* normal = icons.Add("Full_Normal", 20, 10);
    const UImage* invalid = icons.Add("Full_Invalid", 20, 10);
    const UImage* activated = icons.Add("Full_Activated", 20, 10);
    const UImage* press = icons.Add("Full_Normal_Press", 20, 10);
    const UImage* activatedPress = icons.Add("Full_Activated_Press", 20, 10);
    auto* button = Shown(new UCmdTouchPadButton(page, 0, 10, 10, 80, 40));
    button->SetIcoFileName("Full");
    button->InitParam();
    EXPECT_EQ(button->GetImage(UWidget::STATE_NORMAL), normal);
    EXPECT_EQ(button->GetImage(UWidget::STATE_FLOAT), normal);
    EXPECT_EQ(button->GetImage(UWidget::STATE_DISABLE), invalid);
    EXPECT_EQ(button->GetImage(UWidget::STATE_SELECTED), activated);
    EXPECT_EQ(button->GetImage(UWidget::STATE_SINK), press);
    EXPECT_EQ(button->GetImage(UWidget::STATE_SINK_SELECTED), activatedPress);
}

// The saved place of the layout editor: position in the parent, size,
// function and the button id; a second call replaces the first.
TEST_F(ButtonsTest, EditSaveSpecRecordsPlaceFunctionAndId)
{
    auto* button = Shown(new UCmdTouchPadButton(page, 0, 12, 14, 80, 40));
    button->SetFuncId(61);
    button->SetButtonId("Rect-a");
    button->CreateEditSaveSpec();
    auto* spec = dynamic_cast<UCmdTouchPadButtonSaveSpec*>(button->GetEditSaveSpec());
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->GetFuncId(), 61);
    EXPECT_EQ(spec->GetId(), "Rect-a");
    EXPECT_EQ(spec->GetText(), "");
    EXPECT_EQ((std::vector<int>{spec->GetX(), spec->GetY(), spec->GetWidth(), spec->GetHeight()}),
              (std::vector<int>{12, 14, 80, 40}));
    button->MoveBy(UPoint(3, 4));
    button->CreateEditSaveSpec();
    auto* moved = dynamic_cast<UCmdTouchPadButtonSaveSpec*>(button->GetEditSaveSpec());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ((std::vector<int>{moved->GetX(), moved->GetY()}), (std::vector<int>{15, 18}));
}

// The bool button shows the owner's value as its selected state and steps
// it by one; a change notice sets the state even when the parent holds the
// text back.
TEST_F(ButtonsTest, BoolButtonFollowsTheOwnerAndStepsByOne)
{
    AddParam(71, "Invert");
    owner->m_Value = 1;
    auto* button = Shown(new UBoolTouchPadButton(page, 0, 10, 10, 80, 40));
    button->SetFuncId(71);
    button->InitParam();
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(button->GetParamBool());
    Tap(button);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{71, UA_INC_DEC, 1}}));
    EXPECT_EQ(TakeReleased(), (std::vector<long long>{71}));
    page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 0;
    button->SetParamToStr(nullptr);
    UMessage notice = WidgetMessages::Make(kMsgOut, 25, 0);
    button->OnUpdateCurrentData(&notice);
    EXPECT_FALSE(button->IsSelected());
    EXPECT_EQ(button->GetValue(), 0);
    // Not pressed: nothing posted, though the release is still published.
    Release(button);
    EXPECT_TRUE(TakeUiEvents().empty());
}

// An owner that does not exist answers 0: the bool button is not selected.
TEST_F(ButtonsTest, BoolButtonWithoutOwnerIsNotSelected)
{
    AddParam(72, "Invert");
    owner.reset();
    auto* button = Shown(new USwitchTouchPadButton(page, 0, 10, 10, 80, 40));
    button->SetSelected(true);
    button->SetFuncId(72);
    button->InitParam();
    EXPECT_FALSE(button->IsSelected());
}

// The probe button starts highlighted when the owner answers 0, asks with
// the item's wParam low byte moved up, and toggles with every tap, sending
// whether it was highlighted before.
TEST_F(ButtonsTest, SwitchProbeHighlightTogglesWithEachTap)
{
    AddParam(81, "Probe", 0, 0x0203);
    owner->m_Value = 0;
    auto* button = Shown(new UTouchPadSwitchProbeButton(page, 0, 10, 10, 80, 40));
    button->SetFuncId(81);
    owner->m_Queries.clear();
    button->InitParam();
    ASSERT_EQ(owner->m_Queries.size(), 1u);
    EXPECT_EQ(owner->m_Queries[0].index, 0x03);
    EXPECT_EQ(owner->m_Queries[0].code, 9);
    EXPECT_TRUE(button->IsHighLight());
    Tap(button);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{81, UA_SET_VALUE, 1}}));
    EXPECT_FALSE(button->IsHighLight());
    Tap(button);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{81, UA_SET_VALUE, 0}}));
    EXPECT_TRUE(button->IsHighLight());

    // An owner answering anything else starts without the highlight.
    owner->m_Value = 1;
    button->InitParam();
    EXPECT_FALSE(button->IsHighLight());
    // While edited a tap neither toggles nor posts.
    button->SetEditing(true);
    Press(button);
    Release(button);
    EXPECT_TRUE(TakeUiEvents().empty());
    EXPECT_FALSE(button->IsHighLight());
    button->SetEditing(false);
}

// The both-side halves: the left half steps down, the right half up.
TEST_F(ButtonsTest, BothsideHalvesStepDownAndUp)
{
    AddParam(91, "Depth");
    auto* button = Shown(new UBothsideTouchPadButton(page, 0, 20, 30, 80, 40));
    button->SetFuncId(91);
    button->InitParam();
    struct Row
    {
        short x;
        long long step;
    };
    // The button spans 20..99 across; its left half ends before 60.
    const Row rows[] = {{21, -1}, {59, -1}, {60, 1}, {98, 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.x);
        button->GetCursor()->SetPosi(row.x, 40);
        Press(button, row.x, 40);
        Release(button, row.x, 40);
        EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{91, UA_INC_DEC, row.step}}));
    }
}

// The imaging-preset captions: 46 down without a title and 34 with one;
// on the mirrored panel 33 and 23.
TEST_F(ButtonsTest, ImagingPresetCaptionOffsets)
{
    struct Row
    {
        const char* name;
        bool shadow;
        const char* title;
        int y;
    };
    const Row rows[] = {
        {"panel, no title", false, "", 46},
        {"panel, title", false, "Abd", 34},
        {"mirrored, no title", true, "", 33},
        {"mirrored, title", true, "Abd", 23},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UTouchPadIPButton* button = row.shadow ? new UTouchPadShaodwIPButton(page, 0, 0, 0, 120, 80)
                                               : new UTouchPadIPButton(page, 0, 0, 0, 120, 80);
        button->SetTitle(row.title);
        const UPoint at = button->GetTextPosi(UString("Liver"), UString(button->GetTitle().c_str()));
        EXPECT_EQ(at.GetX(), 0);
        EXPECT_EQ(at.GetY(), row.y);
        delete button;
    }
    UTouchPadShaodwIPButton shadow(page, 0, 0, 0, 120, 80);
    EXPECT_EQ(shadow.GetTitleFont(), "UTouchPadShadowIPButtonTitle");
    EXPECT_EQ(shadow.GetTitleMargin(), 5);
    EXPECT_EQ(shadow.GetTitleRect().Right(), 50);
    UTouchPadIPButton panel(page, 0, 0, 0, 120, 80);
    EXPECT_EQ(panel.GetCaptionFont(), "UTouchPadIPButtonCaption");
    EXPECT_EQ(panel.GetTitleMargin(), 16);
    EXPECT_STREQ(panel.UWidget::GetPasteImgName(), "TouchPanel_IPButton1_Normal");
}

// The quick-switch button keeps its maker's caption and sends the address
// of its exam-mode text.
TEST_F(ButtonsTest, QuickSwitchSendsItsExamModeText)
{
    functions.AddOwned(101, ScopedMenuFuncLibrary::CmdFunc, "From item", 0, 0, 0, 2);
    auto* button = Shown(new UQuickSwitchTouchPadButton(page, 0, 10, 10, 80, 40));
    button->SetCaption("Cardiac");
    button->SetExamModeId("CARD-1");
    button->SetFuncId(101);
    button->InitParam();
    EXPECT_STREQ(button->GetCaption(), "Cardiac");
    EXPECT_TRUE(button->IsDisabled());
    button->SetEnable(true);
    Tap(button);
    const std::vector<UStandardUi> events = UiQueueReader::Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].funcId, 101);
    EXPECT_EQ(events[0].value, UA_SET_VALUE);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(events[0].amount)), "CARD-1");
}

// The keyboard and exam-mode buttons mail their parent; the exam-mode
// button only when pressed.
TEST_F(ButtonsTest, KeyboardAndExamModeButtonsMailTheParent)
{
    auto* qwerty = Shown(new UQwertyButton(page, 0, 0, 0, 60, 40));
    Tap(qwerty);
    auto* exam = Shown(new UExamModeButton(page, 0, 70, 0, 60, 40));
    exam->SetExamModeId(12);
    Release(exam);
    Press(exam, 80, 10);
    Release(exam, 80, 10);
    std::vector<std::string> mails;
    for (const RecordingParentWidget::Event& e : page->TakeMail())
        if (e.id == UQwertyButton::MAIL_OPEN_KEYBOARD || e.id == UExamModeButton::MAIL_EXAM_MODE)
            mails.push_back(std::to_string(e.id) + ":" + std::to_string(e.wParam) + ":" + std::to_string(e.lParam));
    EXPECT_EQ(mails, (std::vector<std::string>{std::to_string(0x1002097) + ":0:0", std::to_string(0x10010E5) + ":0:12"}));
    EXPECT_TRUE(TakeUiEvents().empty());
}

// The protocol button sends its caption with its own function id.
TEST_F(ButtonsTest, ProtocolButtonSendsItsCaption)
{
    auto* button = Shown(new UProtocolSelectTouchPadButton(page, 10, 10, 131));
    EXPECT_EQ(button->GetWidth(), 150);
    EXPECT_EQ(button->GetHeight(), 66);
    EXPECT_EQ(button->GetFuncId(), 131);
    button->SetCaption("Thyroid");
    Tap(button);
    const std::vector<UStandardUi> events = UiQueueReader::Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].funcId, 131);
    EXPECT_EQ(events[0].value, UA_SET_VALUE);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(events[0].amount)), "Thyroid");
}
// The exit button's tap posts its own message to every subscriber of it,
// with no parameters, once per release, after the button let go.
TEST_F(ButtonsTest, ExitButtonPostsItsMessageToAllSubscribers)
{
    const int messages[] = {0x3001, 0x10000A6};
    for (int message : messages)
    {
        SCOPED_TRACE(message);
        UMail::TheMailBox.Clear();
        auto* exit = Shown(new UExitTouchPadButton(page, 0, 0, 0, 80, 40, message));
        EXPECT_EQ(exit->GetExitMessage(), message);
        Tap(exit);
        EXPECT_FALSE(exit->IsSink());
        std::vector<std::vector<long long>> posted;
        UMessage msg{};
        while (UMail::TheMailBox.Get(msg))
            if (msg.Message == message)
                posted.push_back({msg.ReceiverId(), msg.WParam, msg.LParam});
        EXPECT_EQ(posted, (std::vector<std::vector<long long>>{{ID_MSG_SUBSCRIBER, 0, 0}}));
        EXPECT_TRUE(UiQueueReader::Take().empty());
        delete exit;
    }
    UMail::TheMailBox.Clear();
}
// A protocol row: its three children where and as the row lays them out,
// colours passed to the texts and the row, and the "Select" button sending
// the name with the row's function once the row serves its mail.
TEST_F(ButtonsTest, ProtocolRowSendsTheNameWhenSelectIsTapped)
{
    auto* row = new UProtocolSelectTouchPadWidget(page, 0, 0, 77);
    row->Show();
    EXPECT_EQ(row->GetType(), 205);
    EXPECT_EQ(std::string(row->GetWidgetType().CStr()), "UWidget");
    EXPECT_EQ(row->GetWidth(), 1004);
    EXPECT_EQ(row->GetHeight(), 70);
    EXPECT_FALSE(row->IsSelected());
    struct Child
    {
        const char* name;
        UWidget* widget;
        int id, x, y, width, height;
    };
    const Child children[] = {
        {"select", row->GetSelectButton(), 0x8800, 820, 5, 135, 60},
        {"title", row->GetTitleText(), 0x8801, 40, 16, 50, 60},
        {"name", row->GetNameText(), 0x8802, 95, 18, 720, 60},
    };
    for (const Child& c : children)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(row->ChildWithId(c.id), c.widget);
        EXPECT_EQ(c.widget->GetPosi()->GetX() - row->GetPosi()->GetX(), c.x);
        EXPECT_EQ(c.widget->GetPosi()->GetY() - row->GetPosi()->GetY(), c.y);
        EXPECT_EQ(c.widget->GetWidth(), c.width);
        EXPECT_EQ(c.widget->GetHeight(), c.height);
    }
    for (UColorChangableMultiText* text : {row->GetTitleText(), row->GetNameText()})
    {
        EXPECT_EQ(text->GetType(), 204);
        EXPECT_EQ(text->GetBgColor(), 0x828282u);
        EXPECT_EQ(text->GetFgColor(), 0xB4B4B4u);
        EXPECT_EQ(text->GetFontColor(), 0xB4B4B4u);
    }
    row->SetBgColor(0x102030u);
    row->SetFgColor(0x405060u);
    for (UColorChangableMultiText* text : {row->GetTitleText(), row->GetNameText()})
    {
        EXPECT_EQ(text->GetBgColor(), 0x102030u);
        EXPECT_EQ(text->GetFgColor(), 0x405060u);
    }
    EXPECT_EQ(row->GetBgColor(), 0x102030u);
    EXPECT_EQ(row->GetFgColor(), 0x405060u);
    row->SetTitle("1");
    EXPECT_STREQ(row->GetTitleText()->GetCaption(), "1");
    row->SetSelected(true);
    EXPECT_TRUE(row->IsSelected());
    row->GetNameText()->SetCaption("Carotid");

    // The button's click waits in the row's mail queue until served.
    UButton* select = row->GetSelectButton();
    UMessage down = WidgetMessages::Mouse(kMsgDown, 880, 30);
    select->MouseLBDown(&down);
    UMessage up = WidgetMessages::Mouse(kMsgUp, 880, 30);
    select->MouseLBUp(&up);
    UMessage idle{};
    row->HandleMessage(&idle);
    const std::vector<UStandardUi> events = UiQueueReader::Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].funcId, 77);
    EXPECT_EQ(events[0].value, UA_SET_VALUE);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(events[0].amount)), "Carotid");
    // Other mail of the children goes on to the widget's own handling.
    UChildMessage other{0x8801, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    row->HandleChildMessage(&other);
    EXPECT_TRUE(UiQueueReader::Take().empty());
    delete row;
}
} // namespace
