// The cycle buttons of the touch panel against the function library, an
// owner of the parameter with value lists and the first UI queue: the step
// on press and the display that waits for the owner, lighting and pressed
// states, the check against the allowed values, the value lists of the
// widget description, the corner squares of the expanded kinds, icon
// places, the owner's caption and icon, and buttons without values.

#include "UCmdTouchPadButtonVolume.h"
#include "UCycleLightingTouchPadButton.h"
#include "UCycleLightingTouchPadButtonSaveSpec.h"
#include "UCycleLightingTouchPadButtonSwitch.h"
#include "UCycleTouchPadButton.h"
#include "UExpandCycleLightingDynIconTouchPadButton.h"
#include "UExpandCycleLightingDynIconTouchPadButtonBase.h"
#include "UExpandCycleLightingSpreadTouchPadButton.h"
#include "UExpandCycleLightingTouchPadButton.h"
#include "UExpandCycleLightingTouchPadButtonSaveSpec.h"

#include "ListParamOwner.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "SkinIconFolder.h"
#include "TouchPadTestSupport.h"
#include "UiEvents.h"
#include "UiQueueReader.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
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
constexpr int kCycleOwnerId = 0x1001320;
constexpr int kCycleMsgIn = 0x2201;
constexpr int kCycleMsgOut = 0x2202;
constexpr int kCycleFunc = 81;
constexpr int kCycleSubFunc = 82;

std::string CycleText(UParamTouchPadButton* button)
{
    const char* text = button->GetParamStr();
    return text != nullptr ? text : "<none>";
}

class CycleButtonsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        owner.reset();
        TouchPadScene::TearDown();
    }

    void AddCycleFunc(unsigned char state = 0)
    {
        functions.AddOwned(kCycleFunc, ScopedMenuFuncLibrary::ParamFunc, "Gain", kCycleOwnerId, kCycleMsgIn,
                           kCycleMsgOut, state);
    }
    // A shown button of the kind on the function, with the formatter.
    template <class B> B* Made(int width = 146, int height = 76)
    {
        auto* button = new B(page, 0, 10, 10, width, height);
        button->SetFuncId(kCycleFunc);
        button->SetParamToStr(&formatter);
        button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
        button->Show();
        return button;
    }
    // A press at a point relative to the button.
    static void PressAt(UTouchPadButton* button, int x, int y)
    {
        UMessage down = WidgetMessages::Mouse(0x1001035, static_cast<short>(button->GetPosi()->GetX() + x),
                                              static_cast<short>(button->GetPosi()->GetY() + y));
        button->MouseLBDown(&down);
    }
    static void ReleaseAt(UTouchPadButton* button, int x, int y)
    {
        UMessage up = WidgetMessages::Mouse(0x1001036, static_cast<short>(button->GetPosi()->GetX() + x),
                                            static_cast<short>(button->GetPosi()->GetY() + y));
        button->MouseLBUp(&up);
    }
    static void Apply(UWidget* button, const std::vector<std::pair<const char*, const char*>>& properties)
    {
        UNewWidgetInfo info;
        for (const auto& [key, value] : properties)
            info.m_specialProperties.emplace_back(UString(key), UString(value));
        button->ApplyWidgetInfo(info, nullptr);
    }

    ScopedMenuFuncLibrary functions;
    UiQueueReader queue;
    MenuTestParamToStr formatter{"v"};
    std::unique_ptr<ListParamOwner> owner = std::make_unique<ListParamOwner>(kCycleOwnerId, kCycleMsgIn, kCycleMsgOut);
    touchtest::TouchPadTestPage* page = nullptr;
};

// A press sends the value after the current one, wrapping at the end; the
// text waits for the owner's notification.
TEST_F(CycleButtonsTest, PressSendsTheNextValueAndTheTextWaitsForTheOwner)
{
    AddCycleFunc();
    owner->m_Value = 30;
    auto* button = Made<UCycleLightingTouchPadButton>();
    button->SetParamList({10, 20, 30});
    button->InitParam();
    EXPECT_EQ(button->GetStoredIndex(), 2);
    EXPECT_EQ(CycleText(button), "v30");
    PressAt(button, 40, 40);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kCycleFunc, UA_SET_VALUE, 10}}));
    EXPECT_EQ(CycleText(button), "v30");
    ReleaseAt(button, 40, 40);
    EXPECT_TRUE(TakeUiEvents().empty());
    owner->PublishValue(10);
    EXPECT_EQ(CycleText(button), "v10");
    EXPECT_EQ(button->GetStoredIndex(), 0);
    delete button;
}

// A notified value outside a fixed list leaves the text; with dynamic
// lists the text shows the value at the current index.
TEST_F(CycleButtonsTest, NotificationOutsideTheList)
{
    AddCycleFunc();
    struct Row
    {
        const char* name;
        bool dynamic;
        const char* text;
    };
    const Row rows[] = {{"fixed list", false, "v20"}, {"dynamic lists", true, "v10"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        owner->m_Value = 20;
        owner->m_Lists[1] = {10, 20, 30};
        owner->m_Lists[2] = {};
        auto* button = Made<UCycleLightingTouchPadButton>();
        if (row.dynamic)
            button->SetDynamicParse(true);
        else
            button->SetParamList({10, 20, 30});
        button->InitParam();
        EXPECT_EQ(CycleText(button), "v20");
        owner->PublishValue(40);
        EXPECT_EQ(CycleText(button), row.text);
        EXPECT_EQ(button->GetStoredIndex(), 0);
        delete button;
    }
}

// Lit while the value is in the lighting list: 7 released, 9 pressed; a
// pressed button whose value is not lit gives 3.
TEST_F(CycleButtonsTest, LightingAndPressedStates)
{
    AddCycleFunc();
    owner->m_Value = 1;
    auto* button = Made<UCycleLightingTouchPadButton>();
    button->SetParamList({0, 1});
    button->SetLightingList({1});
    button->InitParam();
    EXPECT_EQ(static_cast<int>(button->GetWidgetState()), 7);
    EXPECT_TRUE(button->IsLighting());
    PressAt(button, 40, 40);
    ASSERT_TRUE(button->IsSink());
    button->SetWidgetState();
    EXPECT_EQ(static_cast<int>(button->GetWidgetState()), 9);
    owner->m_Value = 0;
    button->SetWidgetState();
    EXPECT_EQ(static_cast<int>(button->GetWidgetState()), 3);
    EXPECT_FALSE(button->IsLighting());
    // While pressed the current state keeps what was stored.
    button->RefreshCurrentData();
    EXPECT_EQ(static_cast<int>(button->GetWidgetState()), 3);
    ReleaseAt(button, 40, 40);
    button->RefreshCurrentData();
    EXPECT_EQ(static_cast<int>(button->GetWidgetState()), 0);
    button->SetEnable(false);
    EXPECT_EQ(static_cast<int>(button->GetWidgetState()), 1);
    delete button;
}

// With the check flag the button disables itself while its value is not
// allowed; a disabled function item skips the check.
TEST_F(CycleButtonsTest, CheckEnableAgainstTheAllowedValues)
{
    struct Row
    {
        const char* name;
        unsigned char itemState;
        bool check;
        long long value;
        bool enabled;
        bool asked;
    };
    const Row rows[] = {
        {"value 1 not allowed", 0, true, 1, false, true},
        {"value 2 allowed", 0, true, 2, true, true},
        {"no check", 0, false, 1, true, false},
        {"disabled item skips the check", 2, true, 2, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AddCycleFunc(row.itemState);
        owner->m_Value = row.value;
        owner->m_Lists[0] = {0, 2};
        auto* button = Made<UCycleLightingTouchPadButton>();
        button->SetParamList({0, 1, 2});
        button->SetCheckEnableState(row.check);
        owner->TakeCodes();
        button->InitParam();
        EXPECT_EQ(!button->IsDisabled(), row.enabled);
        EXPECT_EQ(owner->Asked(0, FakeParamOwner::CodeValues), row.asked);
        delete button;
        UFuncLibrary::GetInstance()->RemoveDynFuncitem(kCycleFunc);
    }
}

// An empty list keeps the old list and index; a list with values replaces
// it and starts again at 0.
TEST_F(CycleButtonsTest, SetParamListIgnoresAnEmptyList)
{
    AddCycleFunc();
    owner->m_Value = 30;
    auto* button = Made<UCycleLightingTouchPadButton>();
    button->SetParamList({10, 20, 30});
    button->InitParam();
    ASSERT_EQ(button->GetStoredIndex(), 2);
    button->SetParamList({});
    EXPECT_EQ(button->GetParamList(), (std::vector<int64_t>{10, 20, 30}));
    EXPECT_EQ(button->GetStoredIndex(), 2);
    button->SetParamList({5});
    EXPECT_EQ(button->GetParamList(), (std::vector<int64_t>{5}));
    EXPECT_EQ(button->GetStoredIndex(), 0);
    delete button;
}

// The description's lists add up; flags and the request index are read.
TEST_F(CycleButtonsTest, DescriptionPropertiesFillListsAndFlags)
{
    AddCycleFunc();
    auto* button = Made<UCycleLightingTouchPadButton>();
    Apply(button, {{"param", "1 2 3"},
                   {"param", "4"},
                   {"lighting", "2\t4"},
                   {"lighting", "7 x 8"},
                   {"request_index", "6 9"},
                   {"is_check_enable", "yes"},
                   {"param_visible", "yes"},
                   {"title_visible", "Yes"},
                   {"icon_name", "Stem"}});
    EXPECT_EQ(button->GetParamList(), (std::vector<int64_t>{1, 2, 3, 4}));
    // A word that is no integer ends the reading of its text.
    EXPECT_EQ(button->GetLightingList(), (std::vector<int64_t>{2, 4, 7}));
    EXPECT_EQ(button->GetDynamicRequestIndex(), 6);
    EXPECT_TRUE(button->GetCheckEnableState());
    EXPECT_TRUE(button->IsParamVisible());
    EXPECT_FALSE(button->IsIconTitleVisible());
    EXPECT_FALSE(button->IsDynamicParse());
    EXPECT_EQ(button->GetIconFileName(), "Stem");
    delete button;
}

// An expanded button of 146 x 76 has a 38 x 38 corner at its bottom right;
// with a second function a press there runs it, without one it steps.
TEST_F(CycleButtonsTest, ExpandedCornerSquare)
{
    AddCycleFunc();
    owner->m_Value = 1;
    struct Row
    {
        const char* name;
        int x;
        int y;
        int subFunc;
        std::vector<UiEvent> events;
    };
    const std::vector<Row> rows = {
        {"corner with a second function", 108, 38, kCycleSubFunc, {{kCycleSubFunc, UA_CLICK, 0}}},
        {"last pixel of the corner", 145, 75, kCycleSubFunc, {{kCycleSubFunc, UA_CLICK, 0}}},
        {"corner without one", 120, 60, -10, {{kCycleFunc, UA_SET_VALUE, 2}}},
        {"left of the corner", 107, 60, kCycleSubFunc, {{kCycleFunc, UA_SET_VALUE, 2}}},
        {"above the corner", 120, 37, kCycleSubFunc, {{kCycleFunc, UA_SET_VALUE, 2}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* button = Made<UExpandCycleLightingTouchPadButton>();
        EXPECT_EQ(button->GetCornerSide(), 38);
        button->SetParamList({1, 2});
        button->SetSubFuncId(row.subFunc);
        button->InitParam();
        PressAt(button, row.x, row.y);
        EXPECT_EQ(TakeUiEvents(), row.events);
        delete button;
    }
}

// Both expand kinds draw with the plain panel button images (the normal one
// for every state without its own)
// and a 12 pixel text margin; the lighting button they extend keeps 15.
TEST_F(CycleButtonsTest, ExpandKindsLook)
{
    const std::vector<std::pair<UWidget::UWidgetState, std::string>> images = {
        {UWidget::STATE_NORMAL, "TouchPanel_Button_Normal"},
        {UWidget::STATE_DISABLE, "TouchPanel_Button_Invalid"},
        {UWidget::STATE_SELECTED, "TouchPanel_Button_Activated"},
        {UWidget::STATE_SINK, "TouchPanel_Button_Normal_Press"},
        {UWidget::STATE_SINK_SELECTED, "TouchPanel_Button_Activated_Press"},
    };
    const std::vector<std::pair<const char*, UCycleLightingTouchPadButton*>> kinds = {
        {"expand", Made<UExpandCycleLightingTouchPadButton>()},
        {"expand spread", Made<UExpandCycleLightingSpreadTouchPadButton>()},
    };
    for (const auto& [name, button] : kinds)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(button->GetTextVMargin(), 12);
        for (const auto& [state, image] : images)
        {
            const char* own = button->GetOwnPasteImgName(state);
            EXPECT_EQ(own != nullptr ? std::string(own) : std::string("<none>"), image) << "state " << state;
        }
        delete button;
    }
    auto* plain = Made<UCycleLightingTouchPadButton>();
    EXPECT_EQ(plain->GetTextVMargin(), 15);
    delete plain;
}

// The spread-corner kind has a fixed 50 x 50 corner; the dynamic-icon kind
// a 72 x 72 square at its top right that sets the second function to the
// first value.
TEST_F(CycleButtonsTest, FixedCornersOfTheSpreadAndDynamicIconKinds)
{
    AddCycleFunc();
    owner->m_Value = 5;
    auto* spread = Made<UExpandCycleLightingSpreadTouchPadButton>(200, 120);
    spread->SetSubFuncId(kCycleSubFunc);
    spread->SetParamList({5, 6});
    PressAt(spread, 150, 70);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kCycleSubFunc, UA_CLICK, 0}}));
    ReleaseAt(spread, 150, 70);
    PressAt(spread, 149, 70);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kCycleFunc, UA_SET_VALUE, 6}}));
    ReleaseAt(spread, 149, 70);
    delete spread;

    auto* dyn = Made<UExpandCycleLightingDynIconTouchPadButton>(200, 120);
    dyn->SetSubFuncId(kCycleSubFunc);
    dyn->SetParamList({5, 6});
    PressAt(dyn, 128, 71);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kCycleSubFunc, UA_SET_VALUE, 5}}));
    ReleaseAt(dyn, 128, 71);
    PressAt(dyn, 128, 72);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kCycleFunc, UA_SET_VALUE, 6}}));
    delete dyn;
}

// A 40-pixel icon in a 76-pixel button stands on the bottom edge with the
// title flag, in the middle without it.
TEST_F(CycleButtonsTest, IconPlaceFollowsTheTitleFlag)
{
    AddCycleFunc();
    SkinIconFolder icons;
    ASSERT_NE(icons.Add("CycIcon_Normal", 40, 40), nullptr);
    struct Row
    {
        const char* title;
        int x;
        int y;
    };
    const Row rows[] = {{"yes", 53, 36}, {"no", 53, 18}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.title);
        auto* button = Made<UCycleLightingTouchPadButton>();
        button->SetParamList({0});
        Apply(button, {{"icon_name", "CycIcon"}, {"title_visible", row.title}});
        ASSERT_NE(button->GetImage(UWidget::STATE_NORMAL), nullptr);
        const UPoint at = button->GetIconStartPos();
        EXPECT_EQ(at.GetX(), row.x);
        EXPECT_EQ(at.GetY(), row.y);
        delete button;
    }
}

// Without values a press sends nothing and keeps index 0, no value text is
// shown, the volume and dynamic-icon kinds are never lit and the corner of
// the dynamic-icon kind sends nothing.
TEST_F(CycleButtonsTest, ButtonsWithoutValues)
{
    AddCycleFunc();
    owner->m_Value = 3;
    owner->m_Lighting = 1;
    owner->m_LightingList = {3};
    auto* lighting = Made<UCycleLightingTouchPadButton>();
    lighting->InitParam();
    EXPECT_EQ(CycleText(lighting), "<none>");
    PressAt(lighting, 40, 40);
    EXPECT_TRUE(TakeUiEvents().empty());
    EXPECT_EQ(lighting->GetStoredIndex(), 0);
    ReleaseAt(lighting, 40, 40);
    lighting->RefreshCurrentData();
    EXPECT_EQ(CycleText(lighting), "<none>");
    delete lighting;

    auto* volume = Made<UCmdTouchPadButtonVolume>();
    volume->InitParam();
    EXPECT_STREQ(volume->GetCaption(), "");
    EXPECT_FALSE(volume->IsLighting());
    delete volume;

    auto* dyn = Made<UExpandCycleLightingDynIconTouchPadButton>(200, 120);
    dyn->SetSubFuncId(kCycleSubFunc);
    dyn->InitParam();
    EXPECT_FALSE(dyn->IsLighting());
    PressAt(dyn, 190, 10);
    PressAt(dyn, 10, 100);
    EXPECT_TRUE(TakeUiEvents().empty());
    delete dyn;
}

// Type codes, widget types and the own style of the lighting kinds.
TEST_F(CycleButtonsTest, TypeCodesAndWidgetTypes)
{
    struct Row
    {
        const char* name;
        UParamTouchPadButton* button;
        int type;
        int type3D4D;
        const char* widgetType;
    };
    const Row rows[] = {
        {"cycle", new UCycleTouchPadButton(page, 0, 0, 0, 80, 40), 169, 169, "UTouchPadButton"},
        {"lighting", new UCycleLightingTouchPadButton(page, 0, 0, 0, 80, 40), 222, 221,
         "UCycleLightingTouchPadButton"},
        {"switch", new UCycleLightingTouchPadButtonSwitch(page, 0, 0, 0, 80, 40), 293, 293,
         "UCycleLightingTouchPadButton"},
        {"volume", new UCmdTouchPadButtonVolume(page, 0, 0, 0, 80, 40), 279, 279, "UCycleLightingTouchPadButton"},
        {"expand", new UExpandCycleLightingTouchPadButton(page, 0, 0, 0, 80, 40), 283, 283,
         "UCycleLightingTouchPadButton"},
        {"expand spread", new UExpandCycleLightingSpreadTouchPadButton(page, 0, 0, 0, 80, 40), 284, 284,
         "UCycleLightingTouchPadButton"},
        {"dyn icon base", new UExpandCycleLightingDynIconTouchPadButtonBase(page, 0, 0, 0, 80, 40), 222, 221,
         "UCycleLightingTouchPadButton"},
        {"dyn icon", new UExpandCycleLightingDynIconTouchPadButton(page, 0, 0, 0, 80, 40), 222, 221,
         "UCycleLightingTouchPadButton"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.button->GetType(), row.type);
        EXPECT_EQ(std::string(row.button->GetWidgetType().CStr()), row.widgetType);
        row.button->SetAppUiStyle("3D/4D");
        EXPECT_EQ(row.button->GetType(), row.type3D4D);
        // The lighting kinds keep the style to themselves.
        if (dynamic_cast<UCycleLightingTouchPadButton*>(row.button) != nullptr)
        {
            EXPECT_EQ(row.button->GetAppUiStyle(), "");
        }
        delete row.button;
    }
}

// The plain cycle button steps by one on the press, not on the release.
TEST_F(CycleButtonsTest, PlainCycleStepsOnPress)
{
    AddCycleFunc();
    auto* button = Made<UCycleTouchPadButton>();
    PressAt(button, 10, 10);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kCycleFunc, UA_INC_DEC, 1}}));
    ReleaseAt(button, 10, 10);
    EXPECT_TRUE(TakeUiEvents().empty());
    button->SetEnable(false);
    PressAt(button, 10, 10);
    EXPECT_TRUE(TakeUiEvents().empty());
    delete button;
}

// The owner gives the dynamic-icon kinds their caption and icon, placed in
// the button or in the larger box of the cornered kind.
TEST_F(CycleButtonsTest, DynamicIconCaptionAndPlace)
{
    AddCycleFunc();
    SkinIconFolder icons;
    const UImage* icon = icons.Add("DynIcon_Normal", 20, 10);
    ASSERT_NE(icon, nullptr);
    owner->m_Icons[5] = icon;
    owner->m_ValueTexts[5] = "Depth";
    auto* base = Made<UExpandCycleLightingDynIconTouchPadButtonBase>();
    base->SetParamList({5});
    base->InitParam();
    EXPECT_STREQ(base->GetCaption(), "Depth");
    EXPECT_EQ(base->GetImage(UWidget::STATE_SINK), icon);
    EXPECT_EQ(base->GetIconStartPos().GetX(), 63);
    EXPECT_EQ(base->GetIconStartPos().GetY(), 61);
    delete base;

    auto* cornered = Made<UExpandCycleLightingDynIconTouchPadButton>(300, 300);
    cornered->SetParamList({5});
    cornered->InitParam();
    EXPECT_EQ(cornered->GetIconStartPos().GetX(), 140);
    EXPECT_EQ(cornered->GetIconStartPos().GetY(), 169);
    delete cornered;
}

// The volume kind shows its value as its caption and lights by the owner's
// answer for the first value.
TEST_F(CycleButtonsTest, VolumeCaptionAndLighting)
{
    AddCycleFunc();
    owner->m_Value = 7;
    owner->m_LightingList = {};
    auto* button = Made<UCmdTouchPadButtonVolume>();
    button->SetParamList({3, 7});
    button->InitParam();
    EXPECT_STREQ(button->GetCaption(), "v7");
    // The fake owner answers the lighting query with a list address:
    // non-null, so lit; an owner without one answers 0.
    EXPECT_TRUE(button->IsLighting());
    owner->m_LightingNull = true;
    EXPECT_FALSE(button->IsLighting());
    delete button;
}

// The layout editor's saved places carry the function, and the expanded
// kind its second function.
TEST_F(CycleButtonsTest, EditSaveSpecs)
{
    auto* lighting = Made<UCycleLightingTouchPadButton>();
    lighting->SetButtonId("Rect-c");
    lighting->CreateEditSaveSpec();
    auto* spec = dynamic_cast<UCycleLightingTouchPadButtonSaveSpec*>(lighting->GetEditSaveSpec());
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->GetFuncId(), kCycleFunc);
    EXPECT_EQ(spec->GetId(), "Rect-c");
    EXPECT_EQ((std::vector<int>{spec->GetX(), spec->GetY(), spec->GetWidth(), spec->GetHeight()}),
              (std::vector<int>{10, 10, 146, 76}));
    delete lighting;
    auto* expand = Made<UExpandCycleLightingTouchPadButton>();
    expand->SetSubFuncId(kCycleSubFunc);
    expand->CreateEditSaveSpec();
    auto* expandSpec = dynamic_cast<UExpandCycleLightingTouchPadButtonSaveSpec*>(expand->GetEditSaveSpec());
    ASSERT_NE(expandSpec, nullptr);
    EXPECT_EQ(expandSpec->GetSubFuncId(), kCycleSubFunc);
    delete expand;
}
// An owner that gives no lists leaves the old ones, and says so.
TEST_F(CycleButtonsTest, MissingListAnswersKeepTheLists)
{
    AddCycleFunc();
    owner->m_AnswerNull = true;
    auto* button = Made<UCycleLightingTouchPadButton>();
    button->SetParamList({1, 2});
    button->SetLightingList({2});
    button->SetDynamicParse(true);
    ScopedAssertRecorder asserts;
    button->InitParam();
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_value_list", "p_lighting_list"}));
    EXPECT_EQ(button->GetParamList(), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(button->GetLightingList(), (std::vector<int64_t>{2}));
    delete button;
}
} // namespace
