// The choice buttons of the touch panel: the spread buttons' release areas
// and list, the selection broadcast, the volume kind's selected look, the
// folder box and what closes it, the group button's column and its modes,
// the selectable group's grid, the rotation strip, and a spread button
// that has no current value.

#include "UGroupButtonContainer.h"
#include "UGroupTouchPadButton.h"
#include "URotationTouchPadButton.h"
#include "USelectableButtonGroup.h"
#include "USelectableTouchPadButton.h"
#include "UTouchPadSpreadButton.h"
#include "UTouchPadSpreadFolderButton.h"
#include "UTouchPadSpreadLandscapeButton.h"
#include "UTouchPadSpreadLightingButton.h"
#include "UTouchPadSpreadVolumeButton.h"

#include "ListParamOwner.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"
#include "UiEvents.h"
#include "UiQueueReader.h"

#include "UChildMessage.h"
#include "UColorChangableWidgetEx.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMail.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadLandscapeBox.h"
#include "UUiCenterBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kChoiceOwnerId = 0x1001330;
constexpr int kChoiceMsgIn = 0x2301;
constexpr int kChoiceMsgOut = 0x2302;
constexpr int kChoiceFunc = 91;

// The lParams of the messages posted to the owner with the box notice.
std::vector<long long> TakeBoxNotices()
{
    std::vector<long long> out;
    UMessage msg{};
    while (UMail::TheMailBox.Get(msg))
        if (msg.Message == kChoiceMsgIn && msg.ReceiverId() == kChoiceOwnerId && msg.WParam == 4)
            out.push_back(msg.LParam);
    return out;
}

class ChoiceButtonsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        keys.Set("TouchpadPopupListItemHeight", "20");
        UMail::TheMailBox.Clear();
        functions.UseStaticTable();
        functions.AddOwned(kChoiceFunc, ScopedMenuFuncLibrary::ParamFunc, "Mode", kChoiceOwnerId, kChoiceMsgIn,
                           kChoiceMsgOut);
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
        page->Show();
        owner->m_Values = {10, 20, 30};
        owner->m_Value = 20;
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        owner.reset();
        UMail::TheMailBox.Clear();
        TouchPadScene::TearDown();
    }

    // A shown spread button of the kind, initialised from the owner.
    template <class B> B* Spread(int width = 200, int height = 80)
    {
        auto* button = new B(page, 0, 0, 0, width, height);
        button->SetFuncId(kChoiceFunc);
        button->SetParamToStr(&formatter);
        button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
        button->Show();
        button->InitParam();
        return button;
    }
    static void TapAt(UTouchPadButton* button, int x, int y)
    {
        const auto ax = static_cast<short>(button->GetPosi()->GetX() + x);
        const auto ay = static_cast<short>(button->GetPosi()->GetY() + y);
        UMessage down = WidgetMessages::Mouse(0x1001035, ax, ay);
        button->MouseLBDown(&down);
        UMessage up = WidgetMessages::Mouse(0x1001036, ax, ay);
        button->MouseLBUp(&up);
    }
    static void PublishSelection(short wParam, int32_t* ids)
    {
        UObject publisher(nullptr, 0);
        publisher.PublishMessage(UTouchPadSpreadButton::PUB_SELECT_FUNCTIONS, wParam,
                                 static_cast<long long>(reinterpret_cast<intptr_t>(ids)));
    }

    touchtest::ScopedTouchScrollFactory scrollParts;
    ScopedMenuFuncLibrary functions;
    UiQueueReader queue;
    MenuTestParamToStr formatter{"m"};
    std::unique_ptr<ListParamOwner> owner =
        std::make_unique<ListParamOwner>(kChoiceOwnerId, kChoiceMsgIn, kChoiceMsgOut);
    touchtest::TouchPadTestPage* page = nullptr;
};

// A 200 x 80 spread button: the left part sends the current value, the
// lower right corner opens the list, the upper right does nothing more.
TEST_F(ChoiceButtonsTest, SpreadReleaseAreas)
{
    struct Row
    {
        int x;
        int y;
        bool sends;
        bool opens;
    };
    const Row rows[] = {{170, 20, false, false}, {170, 60, false, true}, {150, 20, true, false}, {100, 60, true, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        auto* button = Spread<UTouchPadSpreadButton>();
        ASSERT_EQ(button->GetCurrentIndex(), 1);
        TapAt(button, row.x, row.y);
        EXPECT_FALSE(button->IsSink());
        const std::vector<UiEvent> events = TakeUiEvents();
        if (row.sends)
            EXPECT_EQ(events, (std::vector<UiEvent>{{kChoiceFunc, UA_SET_VALUE, 20}}));
        else
            EXPECT_TRUE(events.empty());
        EXPECT_EQ(button->GetContainerOpen(), row.opens);
        if (row.opens)
        {
            // A second tap there closes it again.
            TapAt(button, row.x, row.y);
            EXPECT_FALSE(button->GetContainerOpen());
        }
        delete button;
    }
}

// A chosen row becomes the current value, is sent and closes the list;
// rows outside the values change nothing.
TEST_F(ChoiceButtonsTest, SpreadRowChosen)
{
    auto* button = Spread<UTouchPadSpreadButton>();
    TapAt(button, 190, 70);
    ASSERT_TRUE(button->GetContainerOpen());
    UChildMessage mail{};
    mail.Message = UNChoose1Button::MAIL_ROW_CHOSEN;
    mail.LParam = 2;
    button->HandleChildMessage(&mail);
    EXPECT_EQ(button->GetCurrentIndex(), 2);
    EXPECT_STREQ(button->GetParamStr(), "m30");
    EXPECT_FALSE(button->GetContainerOpen());
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kChoiceFunc, UA_SET_VALUE, 30}}));
    button->SetSelectItem(3);
    button->SetSelectItem(-1);
    EXPECT_EQ(button->GetCurrentIndex(), 2);
    delete button;
}

// Without a value that matches the shown text nothing is sent; a chosen
// row gives it one.
TEST_F(ChoiceButtonsTest, SpreadWithoutMatchSendsNothing)
{
    ScopedAssertRecorder asserts;
    owner->m_Value = 40;
    auto* button = Spread<UTouchPadSpreadButton>();
    EXPECT_EQ(button->GetCurrentIndex(), -1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"-1 != mCurIndex"}));
    TapAt(button, 50, 40);
    EXPECT_TRUE(TakeUiEvents().empty());
    UChildMessage mail{};
    mail.Message = UNChoose1Button::MAIL_ROW_CHOSEN;
    mail.LParam = 7;
    button->HandleChildMessage(&mail);
    EXPECT_TRUE(TakeUiEvents().empty());
    mail.LParam = 0;
    button->HandleChildMessage(&mail);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kChoiceFunc, UA_SET_VALUE, 10}}));
    delete button;
}

// The spread button looks at the first id of the selection broadcast only.
TEST_F(ChoiceButtonsTest, SpreadSelectionLooksAtTheFirstIdOnly)
{
    struct Row
    {
        const char* name;
        short wParam;
        int32_t first;
        int32_t second;
        bool before;
        bool after;
    };
    const Row rows[] = {
        {"own id second", 0x0002, 5, kChoiceFunc, false, false},
        {"own id first", 0x0002, kChoiceFunc, 5, false, true},
        {"deselect", 0x0102, kChoiceFunc, 5, true, false},
        {"count 0", 0x0000, kChoiceFunc, 5, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* button = Spread<UTouchPadSpreadButton>();
        button->SetSelected(row.before);
        int32_t ids[] = {row.first, row.second};
        PublishSelection(row.wParam, ids);
        EXPECT_EQ(button->IsSelected(), row.after);
        delete button;
    }
}

// The volume kind toggles its selected look on a left tap, or shows what
// the owner answers with the query flag; lines and arrow follow it.
TEST_F(ChoiceButtonsTest, VolumeSelectionWithAndWithoutQuery)
{
    owner->m_Texts[0] = "Loud";
    owner->m_ValueAnswers[1] = 0;
    auto* plain = Spread<UTouchPadSpreadVolumeButton>();
    EXPECT_FALSE(plain->IsSelected());
    EXPECT_STREQ(plain->GetParamStr(), "Loud");
    EXPECT_EQ(std::string(plain->GetWidgetType().CStr()), "UTouchPadSpreadVolumeButton");
    TapAt(plain, 20, 40);
    EXPECT_TRUE(plain->IsSelected());
    EXPECT_TRUE(plain->GetHLine()->IsSelected());
    EXPECT_TRUE(plain->GetVLine()->IsSelected());
    EXPECT_TRUE(plain->GetArrowButton()->IsSelected());
    // No value matched the owner's text: the click carries 0.
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kChoiceFunc, UA_CLICK, 0}}));
    TapAt(plain, 20, 40);
    EXPECT_FALSE(plain->IsSelected());
    TakeUiEvents();
    delete plain;

    owner->m_ValueAnswers[0] = 2;
    auto* query = new UTouchPadSpreadVolumeButton(page, 0, 0, 0, 200, 80);
    query->SetSelectNeedQuery(true);
    query->SetFuncId(kChoiceFunc);
    query->SetParamToStr(&formatter);
    query->Show();
    query->InitParam();
    EXPECT_STREQ(query->GetParamStr(), "m30");
    EXPECT_EQ(query->GetCurrentIndex(), 2);
    EXPECT_FALSE(query->IsSelected());
    TapAt(query, 20, 40);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kChoiceFunc, UA_CLICK, 30}}));
    EXPECT_FALSE(query->IsSelected());
    owner->m_ValueAnswers[1] = 1;
    TapAt(query, 20, 40);
    EXPECT_TRUE(query->IsSelected());
    TakeUiEvents();
    // The right quarter opens the list and, open, refreshes and closes it.
    TapAt(query, 190, 10);
    EXPECT_TRUE(query->GetContainerOpen());
    TapAt(query, 190, 10);
    EXPECT_FALSE(query->GetContainerOpen());
    EXPECT_TRUE(TakeUiEvents().empty());
    delete query;
}

// The spread lighting kind is lit while the owner's lighting value is one
// of its lighting values.
TEST_F(ChoiceButtonsTest, SpreadLightingState)
{
    owner->m_LightingList = {4, 6};
    owner->m_Lighting = 6;
    auto* button = Spread<UTouchPadSpreadLightingButton>();
    EXPECT_EQ(button->GetLightingList(), (std::vector<int64_t>{4, 6}));
    EXPECT_EQ(static_cast<int>(button->GetWidgetState()), 7);
    owner->m_Lighting = 5;
    EXPECT_EQ(static_cast<int>(button->GetWidgetState()), 0);
    delete button;
}

// The folder box: open and closed by taps on the button (telling the owner
// 0 and 1), kept open by taps on the box itself, on the screen object and
// on other screens, closed by a tap on anything else of its screen.
TEST_F(ChoiceButtonsTest, FolderBoxClosingRules)
{
    owner->m_Texts[0] = "Views";
    owner->m_Texts[-1] = "4";
    owner->m_Texts[-3] = "  ";
    auto* folder = new UTouchPadSpreadFolderButton(page, 0, 10, 10, 120, 90);
    folder->SetFuncId(kChoiceFunc);
    folder->Show();
    UNewWidgetInfo info;
    UNewWidgetInfo child;
    child.m_globalProperties[UString("type")] = UString("UTouchPadButton");
    child.m_globalProperties[UString("position")] = UString("0,0,100,60");
    info.m_children.push_back(child);
    EXPECT_FALSE(folder->ApplyWidgetInfo(info, nullptr));
    EXPECT_STREQ(folder->GetCaption(), "Views");
    EXPECT_STREQ(folder->GetParamStr(), "4");
    EXPECT_STREQ(folder->GetSubTitleStr(), "");
    EXPECT_EQ(folder->GetTriangle(), nullptr);
    UTouchPadLandscapeBox* box = folder->GetBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(folder->IsBoxOpen());
    EXPECT_EQ(TakeBoxNotices(), std::vector<long long>{});

    TapAt(folder, 20, 20);
    EXPECT_TRUE(folder->IsBoxOpen());
    EXPECT_EQ(TakeBoxNotices(), (std::vector<long long>{0}));

    // A tap on the box keeps it open, and so does the screen object itself.
    box->PublishMessage(UTouchPadSpreadLandscapeButton::PUB_ANY_CLICK, 0, 0);
    EXPECT_TRUE(folder->IsBoxOpen());
    touchScreen->PublishMessage(UTouchPadSpreadLandscapeButton::PUB_ANY_CLICK, 0, 0);
    EXPECT_TRUE(folder->IsBoxOpen());
    // Objects of another screen do not count.
    auto* elsewhere = new UWidget(mainScreen->GetLayer(Layer_App), 0, 0, 0, 10, 10);
    elsewhere->PublishMessage(UTouchPadSpreadLandscapeButton::PUB_ANY_CLICK, 0, 0);
    EXPECT_TRUE(folder->IsBoxOpen());
    EXPECT_TRUE(TakeBoxNotices().empty());
    // Anything else of the touch-panel screen closes it.
    auto* other = new UWidget(page, 0, 150, 10, 20, 20);
    other->PublishMessage(UTouchPadSpreadLandscapeButton::PUB_ANY_CLICK, 0, 0);
    EXPECT_FALSE(folder->IsBoxOpen());
    EXPECT_EQ(TakeBoxNotices(), (std::vector<long long>{1}));

    TapAt(folder, 20, 20);
    TapAt(folder, 20, 20);
    EXPECT_FALSE(folder->IsBoxOpen());
    EXPECT_EQ(TakeBoxNotices(), (std::vector<long long>{0, 1}));
    delete other;
    delete elsewhere;
    delete folder;
}

// The landscape box shows at once when the owner asks for it, lives on the
// touch-panel screen's system layer, and a landscape button without
// children has no box.
TEST_F(ChoiceButtonsTest, LandscapeBoxPlaceAndFirstShow)
{
    owner->m_ValueAnswers.clear();
    owner->m_Texts[0] = "Wide";
    auto* bare = new UTouchPadSpreadLandscapeButton(page, 0, 10, 10, 120, 90);
    bare->SetFuncId(kChoiceFunc);
    UNewWidgetInfo empty;
    EXPECT_FALSE(bare->ApplyWidgetInfo(empty, nullptr));
    EXPECT_EQ(bare->GetBox(), nullptr);
    EXPECT_EQ(bare->GetParamStr(), nullptr);
    EXPECT_STREQ(bare->GetCaption(), "Wide");
    EXPECT_EQ(bare->GetType(), 146);
    delete bare;

    // The fake owner answers (36, -2) with the address of the text it keeps
    // for -2: an owner that keeps none answers 0.
    auto* landscape = new UTouchPadSpreadLandscapeButton(page, 0, 10, 10, 120, 90);
    landscape->SetFuncId(kChoiceFunc);
    UNewWidgetInfo info;
    UNewWidgetInfo child;
    child.m_globalProperties[UString("type")] = UString("UTouchPadButton");
    child.m_globalProperties[UString("position")] = UString("0,0,100,60");
    info.m_children.push_back(child);
    landscape->ApplyWidgetInfo(info, nullptr);
    ASSERT_NE(landscape->GetBox(), nullptr);
    EXPECT_FALSE(landscape->IsBoxOpen());
    UGraphObject* layer = touchScreen->GetLayer(Layer_Sys);
    UObjectData* up = landscape->GetBox()->Parent();
    while (up != nullptr && up != layer)
        up = up->Parent();
    EXPECT_EQ(up, layer);
    delete landscape;
}

// A group button in the last column of a 4 x 3 grid opens to the left, top
// aligned; in column 2 without the edge flag it opens to the right.
TEST_F(ChoiceButtonsTest, GroupViewModes)
{
    struct Row
    {
        int column;
        int row;
        bool edge;
        int mode;
    };
    const Row rows[] = {{3, 0, false, 1}, {2, 0, false, 3}, {2, 0, true, 1}, {0, 1, false, 2},
                        {3, 2, false, 0}, {0, 0, false, 3}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.column) + "," + std::to_string(row.row) + (row.edge ? " edge" : ""));
        auto* group = new UGroupTouchPadButton(page, 0, 0, 0, 146, 76);
        group->InitViewMode(row.column, row.row, 4, 3, row.edge);
        EXPECT_EQ(static_cast<int>(group->GetViewMode()), row.mode);
        delete group->GetItemContainer();
        delete group;
    }
    // A middle row of a taller grid is centred.
    auto* group = new UGroupTouchPadButton(page, 0, 0, 0, 146, 76);
    group->InitViewMode(0, 1, 4, 4, false);
    EXPECT_EQ(static_cast<int>(group->GetViewMode()), 5);
    ScopedAssertRecorder asserts;
    group->InitViewMode(4, 0, 4, 4, false);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(static_cast<int>(group->GetViewMode()), 5);
    delete group->GetItemContainer();
    delete group;
}

// Three items with margin 5 make a column of 156 x 258 beside the button,
// shown on a tap and hidden on the next.
TEST_F(ChoiceButtonsTest, GroupColumnSizeAndFold)
{
    auto* group = new UGroupTouchPadButton(page, 0, 20, 30, 146, 76);
    group->Show();
    group->SetViewMode(UGroupTouchPadButton::RightTop);
    for (int i = 0; i < 3; ++i)
        group->AddItem(new UButton(page, 0, 0, 0, 146, 76));
    EXPECT_TRUE(group->GetFold());
    TapAt(group, 10, 10);
    EXPECT_FALSE(group->GetFold());
    UGroupButtonContainer* column = group->GetItemContainer();
    EXPECT_EQ(column->GetWidth(), 156);
    EXPECT_EQ(column->GetHeight(), 258);
    UPoint at;
    column->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 166);
    EXPECT_EQ(at.GetY(), 30);
    EXPECT_TRUE(column->IsVisible());
    UPoint third;
    group->GetItems()[2]->GetRelativePosi(third);
    EXPECT_EQ(third.GetX(), 5);
    EXPECT_EQ(third.GetY(), 5 + 2 * 86);
    TapAt(group, 10, 10);
    EXPECT_TRUE(group->GetFold());
    EXPECT_FALSE(column->IsVisible());
    delete column;
    delete group;
}

// A mode change after items were added moves them into the new column
// before the old one goes; the sanitised build catches an item freed with
// the old column.
TEST_F(ChoiceButtonsTest, GroupModeChangeKeepsTheItems)
{
    auto* group = new UGroupTouchPadButton(page, 0, 200, 30, 146, 76);
    group->Show();
    auto* first = new UButton(page, 0, 0, 0, 146, 76);
    auto* second = new UButton(page, 0, 0, 0, 146, 76);
    group->AddItem(first);
    group->AddItem(second);
    UGroupButtonContainer* old = group->GetItemContainer();
    group->SetViewMode(UGroupTouchPadButton::LeftBottom);
    UGroupButtonContainer* column = group->GetItemContainer();
    ASSERT_NE(column, nullptr);
    EXPECT_NE(column, old);
    EXPECT_EQ(first->Parent(), static_cast<UObjectData*>(column));
    EXPECT_EQ(second->Parent(), static_cast<UObjectData*>(column));
    TapAt(group, 10, 10);
    EXPECT_EQ(column->GetHeight(), 2 * 86);
    UPoint at;
    column->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 200 - 156);
    EXPECT_EQ(at.GetY(), 30 + 76 - 172);
    first->SetCaption("still here");
    EXPECT_STREQ(group->GetItems()[0]->GetCaption(), "still here");
    delete column;
    delete group;
}

// A group column's choose request picks the row of its logical parent,
// when the user confirms.
TEST_F(ChoiceButtonsTest, GroupColumnChoosesTheLogicalParentsRow)
{
    auto* spread = Spread<UTouchPadSpreadButton>();
    auto* column = new UGroupButtonContainer(page, 0, 0, 0, 10, 10);
    column->SetLogicalParent(spread);
    bool confirm = false;
    column->SetFuncUserConfirm([&confirm] { return confirm; });
    UChildMessage request{};
    request.Message = UGroupButtonContainer::REQ_CHOOSE;
    request.ChildId = 0x8002;
    column->HandleChildRequest(&request);
    EXPECT_EQ(spread->GetCurrentIndex(), 1);
    confirm = true;
    column->HandleChildRequest(&request);
    EXPECT_EQ(spread->GetCurrentIndex(), 2);
    delete column;
    delete spread;
}

// Five 150 x 90 buttons in 2 rows of 3: a group of 466 x 192, the fifth
// button at (158, 101); a sixth beyond a 2 x 2 grid is hidden for good.
TEST_F(ChoiceButtonsTest, SelectableGroupGrid)
{
    auto* group = new USelectableButtonGroup(page, 0, 0, 0, 10, 10);
    group->SetContainerSize(2, 3);
    std::vector<UTouchPadButton*> buttons;
    for (int i = 0; i < 5; ++i)
        buttons.push_back(new USelectableTouchPadButton(group, 0, 0, 0, 150, 90));
    group->SetItems(buttons);
    EXPECT_EQ(group->GetWidth(), 466);
    EXPECT_EQ(group->GetHeight(), 192);
    UPoint fifth;
    buttons[4]->GetRelativePosi(fifth);
    EXPECT_EQ(fifth.GetX(), 158);
    EXPECT_EQ(fifth.GetY(), 101);
    UPoint first;
    buttons[0]->GetRelativePosi(first);
    EXPECT_EQ(first.GetX(), 1);
    EXPECT_EQ(first.GetY(), 1);
    group->SetContainerSize(2, 2);
    group->SetItems(buttons);
    EXPECT_FALSE(buttons[4]->GetCanBeVisible());
    EXPECT_TRUE(buttons[3]->GetCanBeVisible());
    ScopedAssertRecorder asserts;
    group->SetItems({});
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"!items.empty()"}));
    group->ClearItems();
    EXPECT_FALSE(group->HasChildren());
    delete group;
}

// A selectable button is selected while the owner's value is its value,
// tells its group, and a tap sets the value.
TEST_F(ChoiceButtonsTest, SelectableButtonFollowsTheOwner)
{
    auto* group = new USelectableButtonGroup(page, 0, 0, 0, 10, 10);
    auto* button = new USelectableTouchPadButton(group, 0, 0, 0, 150, 90);
    button->SetFuncId(kChoiceFunc);
    button->SetParamToStr(&formatter);
    button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
    button->Show();
    button->InitParam();
    button->SetSelectValue(30);
    EXPECT_FALSE(button->IsSelected());
    EXPECT_STREQ(button->GetCaption(), "m30");
    EXPECT_EQ(group->GetSelectedButton(), nullptr);
    owner->PublishValue(30);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_EQ(group->GetSelectedButton(), button);
    TapAt(button, 10, 10);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kChoiceFunc, UA_SET_VALUE, 30}}));
    owner->PublishValue(20);
    EXPECT_FALSE(button->IsSelected());
    delete group;
}

// A rotation strip with values (0, 90, 180, 270) at 180 highlights its
// third button; a tap on the first sends 0 and moves the highlight.
TEST_F(ChoiceButtonsTest, RotationStrip)
{
    owner->m_Value = 180;
    auto* strip = new URotationTouchPadButton(page, 0, 0, 0, 200, 50);
    strip->Show();
    UNewWidgetInfo info;
    info.m_specialProperties.emplace_back(UString("param"), UString("0 90 180 270"));
    strip->SetFuncId(kChoiceFunc);
    strip->SetParamToStr(&formatter);
    strip->ApplyWidgetInfo(info, nullptr);
    EXPECT_EQ(strip->GetParamList(), (std::vector<int64_t>{0, 90, 180, 270}));
    EXPECT_EQ(strip->GetCurIndex(), 2);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(strip->GetChildButton(i)->GetHeightLight(), i == 2);
        EXPECT_EQ(strip->GetChildButton(i)->GetWidth(), 50);
    }
    EXPECT_STREQ(strip->GetChildButton(1)->GetCaption(), "m90");
    UChildMessage mail{};
    mail.Message = URotationTouchPadButton::MAIL_CHILD_CLICKED;
    mail.ChildId = strip->GetChildButton(0)->GetId();
    strip->HandleChildMessage(&mail);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kChoiceFunc, UA_SET_VALUE, 0}}));
    EXPECT_TRUE(strip->GetChildButton(0)->GetHeightLight());
    EXPECT_FALSE(strip->GetChildButton(2)->GetHeightLight());
    // The owner's change notice moves the highlight to the new value.
    owner->PublishValue(270);
    EXPECT_EQ(strip->GetCurIndex(), 3);
    EXPECT_TRUE(strip->GetChildButton(3)->GetHeightLight());
    EXPECT_FALSE(strip->GetChildButton(0)->GetHeightLight());
    delete strip;
}

// A rotation strip with fewer values than buttons: a tap on a button
// without a value sends nothing.
TEST_F(ChoiceButtonsTest, RotationButtonWithoutValueSendsNothing)
{
    ScopedAssertRecorder asserts;
    auto* strip = new URotationTouchPadButton(page, 0, 0, 0, 200, 50);
    strip->SetFuncId(kChoiceFunc);
    strip->SetParamList({0, 90});
    strip->InitParam();
    UChildMessage mail{};
    mail.Message = URotationTouchPadButton::MAIL_CHILD_CLICKED;
    mail.ChildId = strip->GetChildButton(3)->GetId();
    strip->HandleChildMessage(&mail);
    EXPECT_TRUE(TakeUiEvents().empty());
    EXPECT_EQ(asserts.Count(), 1u);
    delete strip;
}

// Type codes and widget types of the choice buttons.
TEST_F(ChoiceButtonsTest, TypeCodesAndWidgetTypes)
{
    struct Row
    {
        const char* name;
        UWidget* widget;
        int type;
        const char* widgetType;
    };
    const Row rows[] = {
        {"spread", new UTouchPadSpreadButton(page, 0, 0, 0, 80, 80), 191, "UTouchPadSpreadButton"},
        {"spread lighting", new UTouchPadSpreadLightingButton(page, 0, 0, 0, 80, 80), 191, "UTouchPadSpreadButton"},
        {"spread volume", new UTouchPadSpreadVolumeButton(page, 0, 0, 0, 80, 80), 191,
         "UTouchPadSpreadVolumeButton"},
        {"landscape", new UTouchPadSpreadLandscapeButton(page, 0, 0, 0, 80, 80), 146, "UTouchPadButton"},
        {"folder", new UTouchPadSpreadFolderButton(page, 0, 0, 0, 80, 80), 147, "UTouchPadButton"},
        {"selectable", new USelectableTouchPadButton(page, 0, 0, 0, 80, 80), 192, "UTouchPadButton"},
        {"selectable group", new USelectableButtonGroup(page, 0, 0, 0, 80, 80), 193, "UWidget"},
        {"group container", new UGroupButtonContainer(page, 0, 0, 0, 80, 80), 180, "UWidget"},
        {"rotation", new URotationTouchPadButton(page, 0, 0, 0, 80, 80), 123, "UTouchPadButton"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.widget->GetType(), row.type);
        EXPECT_EQ(std::string(row.widget->GetWidgetType().CStr()), row.widgetType);
        delete row.widget;
    }
    auto* group = new UGroupTouchPadButton(page, 0, 0, 0, 80, 80);
    EXPECT_EQ(group->GetType(), 181);
    delete group->GetItemContainer();
    delete group;
}
} // namespace
