// The touch-panel button: its paint states and mouse filter, its type by
// application style, its properties, icons by state and captions turned
// into icons, the touch sound of every press and the click it mails.

#include "UTouchPadButton.h"

#include "NLSTranslate.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UNewWidgetInfo.h"
#include "URegion.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedNlsTable.h"
#include "SkinIconFolder.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using touchtest::TouchPadScene;

// The button's properties as a description hands them over.
void TpbApply(UTouchPadButton& button, const char* key, const char* value)
{
    UNewWidgetInfo info;
    info.m_specialProperties.emplace_back(UString(key), UString(value));
    button.ApplyWidgetInfo(info, nullptr);
}

UMessage TpbMouse(int id, short wParam = 0)
{
    return WidgetMessages::Make(id, wParam, MakeMouseLParam(20, 20));
}

using TpbIconFolder = SkinIconFolder;

class TouchPadButtonTest : public TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }

    UTouchPadButton* MakeButton(int x = 10, int y = 10, int w = 40, int h = 30)
    {
        auto* button = new UTouchPadButton(page, 0, x, y, w, h);
        button->Show();
        return button;
    }

    RecordingParentWidget* page = nullptr;
};

TEST_F(TouchPadButtonTest, PaintStateTable)
{
    struct Case
    {
        const char* name;
        bool editing, pressed, disabled, selected, highlighted;
        UWidget::UWidgetState expected;
    } const cases[] = {
        {"plain", false, false, false, false, false, UWidget::STATE_NORMAL},
        {"editing wins", true, true, true, true, true, UWidget::STATE_NORMAL},
        {"disabled", false, true, true, true, false, UWidget::STATE_DISABLE},
        {"pressed and selected", false, true, false, true, true, UWidget::STATE_SINK_SELECTED},
        {"pressed", false, true, false, false, true, UWidget::STATE_SINK},
        {"selected", false, false, false, true, true, UWidget::STATE_SELECTED},
        {"highlighted", false, false, false, false, true, UWidget::STATE_ACTIVE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTouchPadButton* button = MakeButton();
        if (c.pressed)
        {
            UMessage down = TpbMouse(0x1001035);
            button->MouseLBDown(&down);
        }
        button->SetSelected(c.selected);
        button->SetHeightLight(c.highlighted);
        button->SetEnable(!c.disabled);
        button->SetEditing(c.editing);
        EXPECT_EQ(button->GetWidgetState(), c.expected);
        delete button;
    }
}

// What the mouse-button filter answers: 0 not taken, 1 taken, 5 swallowed
// by a disabled button.
TEST_F(TouchPadButtonTest, MouseButtonFilterTable)
{
    struct Case
    {
        const char* name;
        bool transparent, disabled, editing, hasMouse;
        MOUSE_DEAL_RESULT expected;
        bool pressed;
    } const cases[] = {
        {"taken", false, false, false, true, MOUSE_TAKEN, true},
        {"mouse transparent", true, false, false, true, MOUSE_NOT_TAKEN, false},
        {"disabled", false, true, false, true, MOUSE_DEALT_BY_DISPATCHER, false},
        {"disabled without the mouse", false, true, false, false, MOUSE_NOT_TAKEN, false},
        {"editing", false, false, true, true, MOUSE_NOT_TAKEN, false},
        {"editing and disabled", false, true, true, true, MOUSE_NOT_TAKEN, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTouchPadButton* button = MakeButton();
        // Disabling lets the mouse go: the mouse comes after.
        button->SetEnable(!c.disabled);
        button->InitMouseTransparent(c.transparent);
        button->SetHasMouse(c.hasMouse);
        button->SetEditing(c.editing);
        EXPECT_EQ(button->CanReceiveMouseButton(nullptr), !c.editing && c.hasMouse);
        UMessage down = TpbMouse(0x1001035);
        EXPECT_EQ(button->MsgMouseButton(&down), c.expected);
        EXPECT_EQ(button->IsSink(), c.pressed);
        delete button;
    }
}

// 125 only for the application style "app_zone_a" itself.
TEST_F(TouchPadButtonTest, TypeByApplicationStyle)
{
    struct Case
    {
        const char* style;
        int type;
    } const cases[] = {
        {"app_zone_a", 125}, {"app_zone_ab", 123}, {"app_zone_a ", 123}, {"APP_ZONE_A", 123},
        {"app_zone", 123},   {"", 123},
    };
    UTouchPadButton* button = MakeButton();
    EXPECT_EQ(button->GetType(), 123);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        TpbApply(*button, "ui_style", c.style);
        EXPECT_EQ(button->GetAppUiStyle(), c.style);
        EXPECT_EQ(button->GetType(), c.type);
    }
    EXPECT_EQ(button->GetWidgetType(), UString("UTouchPadButton"));
}

TEST_F(TouchPadButtonTest, TitleAndEditableProperties)
{
    UTouchPadButton* button = MakeButton();
    EXPECT_TRUE(button->IsTitleVisable());
    EXPECT_FALSE(button->IsEditable());
    const struct
    {
        const char* value;
        bool on;
    } cases[] = {{"no", false}, {"yes", true}, {"YES", false}, {"", false}, {"yes", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        TpbApply(*button, "title_visible", c.value);
        TpbApply(*button, "is_editable", c.value);
        EXPECT_EQ(button->IsTitleVisable(), c.on);
        EXPECT_EQ(button->IsEditable(), c.on);
    }
    // The widget's own keys still apply first.
    TpbApply(*button, "caption", "Freeze");
    EXPECT_STREQ(button->GetCaption(), "Freeze");
}

TEST_F(TouchPadButtonTest, DefaultsOfANewButton)
{
    ScopedAssertRecorder asserts;
    UTouchPadButton* button = MakeButton();
    ASSERT_NE(button->GetButtonId(), nullptr);
    EXPECT_STREQ(button->GetButtonId(), "");
    button->SetButtonId("freeze");
    EXPECT_STREQ(button->GetButtonId(), "freeze");
    button->SetButtonId(nullptr);
    EXPECT_STREQ(button->GetButtonId(), "");
    EXPECT_EQ(button->GetIconStartPos(), UPoint(-1, -1));
    EXPECT_EQ(button->GetFuncId(), -10);
    EXPECT_FALSE(button->IsSubstituteButton());
    EXPECT_EQ(button->CreatTouchpadEditNullButton(page, 1, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(button->GetDelButtonId(), -1);
    EXPECT_EQ(button->GetEditMode(), TouchpadEditMode_Free);
    EXPECT_TRUE(button->CanEdit());
    EXPECT_FALSE(button->CanBeEdit());
    button->SetCanBeEdit(true);
    EXPECT_TRUE(button->CanBeEdit());
    EXPECT_EQ(button->GetSwipeTime(), 200);
    EXPECT_TRUE(button->GetCornerEnable(MaxCornerDirectionNum));
    EXPECT_EQ(button->GetCornerLongRadius(), 6);
    EXPECT_EQ(button->GetUIStyleType(), 2);
    EXPECT_TRUE(asserts.Reported().empty());
}

// Selecting repaints only when the selection changes.
TEST_F(TouchPadButtonTest, SelectingTheSameValueDoesNotRepaint)
{
    UTouchPadButton* button = MakeButton();
    URegion* dirty = touchScreen->GetSysDirtyRegion();
    ASSERT_NE(dirty, nullptr);
    const auto clean = [&] { *dirty = URegion(); };
    clean();
    button->SetSelected(false);
    EXPECT_TRUE(dirty->IsEmpty());
    button->SetSelected(true);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_FALSE(dirty->IsEmpty());
    clean();
    button->SetSelected(true);
    EXPECT_TRUE(dirty->IsEmpty());
}

TEST_F(TouchPadButtonTest, IconFileAndStartPosition)
{
    TpbIconFolder icons;
    const UImage* freeze = icons.Add("Freeze", 12, 10);
    const UImage* mark = icons.Add("Mark", 6, 6);
    UTouchPadButton* button = MakeButton();
    button->ShowIco();
    EXPECT_EQ(button->GetImage(UWidget::STATE_NORMAL), nullptr);

    button->SetIcoFileName("Freeze");
    EXPECT_EQ(button->GetIconFileName(), "Freeze");
    button->ShowIco();
    for (int state : {0, 1, 3, 7, 17})
    {
        EXPECT_EQ(button->GetImage(static_cast<UWidget::UWidgetState>(state)), freeze) << state;
        EXPECT_EQ(button->GetIconLeftMargin(static_cast<UWidget::UWidgetState>(state)), 15) << state;
    }

    button->AddTpBtnIcon("Mark", UPoint(4, 9), 0, UWidget::STATE_SINK);
    EXPECT_EQ(button->GetIconStartPos(), UPoint(4, 9));
    EXPECT_EQ(button->GetImage(UWidget::STATE_SINK), mark);
    EXPECT_EQ(button->GetIconLeftMargin(UWidget::STATE_SINK), 4);
    // Centred vertically whatever the point's y.
    EXPECT_EQ(button->GetIconTopMargin(UWidget::STATE_SINK), (30 - 6) / 2);
    button->AddTpBtnIcon(freeze, UPoint(2, 0), 0, UWidget::STATE_SELECTED);
    EXPECT_EQ(button->GetIconStartPos(), UPoint(2, 0));
    EXPECT_EQ(button->GetImage(UWidget::STATE_SELECTED), freeze);
}

// An icon the library lacks adds nothing and leaves the icons as they were.
TEST_F(TouchPadButtonTest, IconByStateWithAMissingIcon)
{
    TpbIconFolder icons;
    const UImage* normal = icons.Add("Depth_Normal", 12, 8);
    UTouchPadButton* button = MakeButton();
    button->SetIcoFileName("Depth");
    ASSERT_TRUE(button->AddIcoByState(UWidget::STATE_NORMAL, "_Normal"));
    EXPECT_EQ(button->GetImage(UWidget::STATE_NORMAL), normal);
    EXPECT_EQ(button->GetIconLeftMargin(UWidget::STATE_NORMAL), 14);

    EXPECT_FALSE(button->AddIcoByState(UWidget::STATE_NORMAL, "_Invalid"));
    EXPECT_FALSE(button->AddIcoByState(UWidget::STATE_DISABLE, "_Invalid"));
    EXPECT_EQ(button->GetImage(UWidget::STATE_NORMAL), normal);
    EXPECT_EQ(button->GetIconLeftMargin(UWidget::STATE_NORMAL), 14);
    EXPECT_EQ(button->GetImage(UWidget::STATE_DISABLE), nullptr);
}

// Captions of the table, compared after translation, become icons: the
// entry's icon for every state and its "_Disable" form when disabled.
TEST_F(TouchPadButtonTest, CaptionsBecomeIconsThroughTheTranslation)
{
    ScopedNlsTable nls;
    static const char kTable[] = "Return\0Zurueck\0C Back\0C hinten\0";
    NLSSetup(kTable, sizeof kTable);
    TpbIconFolder icons;
    const UImage* back = icons.Add("TouchPadButton_Return", 20, 10);
    const UImage* backOff = icons.Add("TouchPadButton_Return_Disable", 16, 10);
    const UImage* niche = icons.Add("TouchPadButton_Niche_C_Back", 8, 8);
    const UImage* nicheOff = icons.Add("TouchPadButton_Niche_C_Back_Disable", 8, 8);
    const UImage* own = icons.Add("Own", 4, 4);
    struct Case
    {
        const char* name;
        bool enabled;
        const char* caption;
        bool hasOwn;
        bool result;
        const UImage* normal;
        const UImage* disabled;
    } const cases[] = {
        {"not enabled", false, "Zurueck", false, false, nullptr, nullptr},
        {"no caption", true, "", false, false, nullptr, nullptr},
        {"the untranslated text", true, "Return", false, false, nullptr, nullptr},
        {"no entry", true, "Freeze", false, false, nullptr, nullptr},
        {"first entry", true, "Zurueck", false, true, back, backOff},
        {"last entry", true, "C hinten", false, true, niche, nicheOff},
        {"own picture kept", true, "Zurueck", true, true, own, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTouchPadButton* button = MakeButton(10, 10, 40, 30);
        button->EnableTextToIcon(c.enabled);
        button->SetCaption(c.caption);
        if (c.hasOwn)
            button->AddIcon(own, 3, 0, UWidget::STATE_NORMAL);
        EXPECT_EQ(button->TransferTextToIcon(), c.result);
        EXPECT_EQ(button->GetImage(UWidget::STATE_NORMAL), c.normal);
        EXPECT_EQ(button->GetImage(UWidget::STATE_DISABLE), c.disabled);
        if (c.normal != nullptr && !c.hasOwn)
        {
            EXPECT_EQ(button->GetImage(UWidget::STATE_SINK), c.normal);
            EXPECT_EQ(button->GetIconLeftMargin(UWidget::STATE_NORMAL), (40 - c.normal->Width()) / 2);
            EXPECT_EQ(button->GetIconLeftMargin(UWidget::STATE_DISABLE), (40 - c.disabled->Width()) / 2);
            EXPECT_EQ(button->GetMaskColor(UWidget::STATE_NORMAL), 0x010101u);
        }
        delete button;
    }
}

// Every press asks the sounder for the touch sound first: 0 when enabled,
// 1 (the invalid touch) when disabled, also while editing, where the press
// itself is not taken.
TEST_F(TouchPadButtonTest, TouchSoundOfEveryPress)
{
    struct Case
    {
        const char* name;
        bool disabled, editing;
        long long sound;
        bool pressed;
    } const cases[] = {
        {"enabled", false, false, 0, true},
        {"disabled", true, false, 1, false},
        {"editing", false, true, 0, false},
        {"editing and disabled", true, true, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sounder->m_Received.clear();
        UTouchPadButton* button = MakeButton();
        button->SetEnable(!c.disabled);
        button->SetEditing(c.editing);
        UMessage down = TpbMouse(0x1001035);
        button->MouseLBDown(&down);
        EXPECT_EQ(SoundRequests(), std::vector<long long>{c.sound});
        EXPECT_EQ(button->IsSink(), c.pressed);
        delete button;
    }
}

// The click mail carries the release's wParam, sign-extended.
TEST_F(TouchPadButtonTest, ClickMailCarriesTheReleaseWParam)
{
    for (short wParam : {short(7), short(-2)})
    {
        SCOPED_TRACE(wParam);
        page->Clear();
        UTouchPadButton* button = MakeButton();
        UMessage down = TpbMouse(0x1001035);
        button->MouseLBDown(&down);
        UMessage up = TpbMouse(0x1001036, wParam);
        button->MouseLBUp(&up);
        page->DeliverMail();
        const std::vector<RecordingParentWidget::Event> clicks = page->EventsOf(0x1002004);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].lParam, static_cast<long long>(wParam));
        EXPECT_EQ(clicks[0].childId, button->GetId());
        delete button;
    }
}

TEST_F(TouchPadButtonTest, ModeNameFromTheParent)
{
    UTouchPadButton* button = MakeButton();
    EXPECT_EQ(button->GetModeName(), "");
    static const char kMode[] = "Abdomen";
    page->m_Answers[0x10020AD] = reinterpret_cast<long long>(kMode);
    EXPECT_EQ(button->GetModeName(), "Abdomen");
}

// The end of the touch-panel edit mode, published, ends the layout
// editing of every button.
TEST_F(TouchPadButtonTest, EndOfTheEditModeEndsEditing)
{
    page->m_Answers[0x10020B7] = 1;
    UTouchPadButton* first = MakeButton(0, 0);
    UTouchPadButton* second = MakeButton(50, 0);
    for (UTouchPadButton* b : {first, second})
    {
        b->SetEditable(true);
        b->EnterEditMode();
        ASSERT_TRUE(b->IsEditing());
    }
    page->PublishMessage(0x10000C4, 0, 0);
    EXPECT_FALSE(first->IsEditing());
    EXPECT_FALSE(second->IsEditing());
}

// The swipe time comes from "TouchPadSwipeTime" when it is configured; a
// value that is no number of microseconds is reported and not taken.
TEST_F(TouchPadButtonTest, SwipeTimeFromTheEnvironment)
{
    struct Case
    {
        const char* line;
        int time;
        std::vector<std::string> reports;
    } const cases[] = {
        {"", 200, {}},
        {"TouchPadSwipeTime=5000\n", 5000, {}},
        {"TouchPadSwipeTime=0\n", 0, {}},
        {"TouchPadSwipeTime=fast\n", 200, {"valid"}},
        {"TouchPadSwipeTime=-5\n", 200, {"valid"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        ScopedGuiConfigRoot root(std::string("[CONFIG]\n") + c.line);
        ScopedAssertRecorder asserts;
        UTouchPadButton button(page, 0, 0, 0, 10, 10);
        EXPECT_EQ(button.GetSwipeTime(), c.time);
        EXPECT_EQ(asserts.Reported(), c.reports);
    }
}
} // namespace
