// The empty places of the touch-panel edit mode: shown with their add
// button in edit mode and hidden after it, the TGC kind's wide centred
// button, the insert kind building the chosen control and leaving its page,
// the add button's enlarged touch area, the placeholder and the empty place
// of the newer layout, which removes itself and is saved as nothing.

#include "UTouchpadEditNullButton.h"

#include "UChildMessage.h"
#include "UDeleteLaterObjectList.h"
#include "UDeleteLaterObjectListManager.h"
#include "UImageInfoFileParser.h"
#include "UNewTouchpadEditNullButton.h"
#include "UNewWidgetInfo.h"
#include "OSFunctions.h"
#include "UStrStrMap.h"
#include "UTouchPadEditNullSwitchButton.h"
#include "UTouchPadEditNullTGCButton.h"
#include "UTouchpadEditAddButton.h"
#include "UTouchpadEditNullButtonForInsert.h"
#include "UTouchpadEditPlaceholderButton.h"
#include "UWidget.h"
#include "UWidgetInfo.h"
#include "UZufGuiConfigManager.h"

#include "DelegateOracle.h"
#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The names are written into the image configuration under the keys the buttons look up, so a
// match on an add button shows that its picture came from there.
constexpr const char* kNbAddImage = "Add_Icon_Pic";
constexpr const char* kNbTgcImage = "Add_TGC_Pic";

// A description that makes a plain widget and counts what it made.
class NbInfo : public UWidgetInfo
{
public:
    // The copy takes the count along, and counts made by a clone do not show in the original.
    UWidgetInfo* Clone() const override { return new NbInfo(*this); }
    UWidget* Create(UGraphObject* parent) override
    {
        ++made;
        // The widget is 10 by 10 on purpose: when it later measures 50 by 30, the size was given
        // to it by the place and not by this description.
        return new UWidget(parent, 0, 0, 0, 10, 10);
    }
    std::string GetId() const override { return "nb"; }
    int GetX() const override { return 0; }
    int GetY() const override { return 0; }
    int GetWidth() const override { return 10; }
    int GetHeight() const override { return 10; }
    int made = 0;
};

// An insert place whose add panel is a plain widget offering two
// descriptions.
class NbInsertButton : public UTouchpadEditNullButtonForInsert
{
public:
    NbInsertButton(UObject* parent, int x, int y, NbInfo* a, NbInfo* b)
        : UTouchpadEditNullButtonForInsert(parent, 0, x, y, 50, 30)
    {
        // The order fixes the choice numbers: 0 picks `a` and 1 picks `b`. The descriptions belong
        // to the test and have to outlive the place.
        PanelInfos() = {a, b};
    }
    void OpenAddPanel() override
    {
        ++opened;
        // A panel has to be set here, because a place without an open panel ignores the choice
        // mail that the tests send next.
        SetAddPanel(new UWidget(nullptr, 0, 0, 0, 10, 10));
    }
    int opened = 0;
};

// Messages carry pointers as integers in lParam, so addresses are compared in the same form.
uintptr_t NbAddress(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

class TouchPadEditNullButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        // The keys are set before any place is created, as the places take their pictures from
        // this map when they build their add buttons.
        UStrStrMap& map = UZufGuiConfigManager::GetImageInfoFile()->GetAllValue();
        map.SetKeyAndValue(UTouchpadEditNullButton::kAddIconKey, kNbAddImage);
        map.SetKeyAndValue(UTouchPadEditNullTGCButton::kAddTgcKey, kNbTgcImage);
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }
    void TearDown() override
    {
        // The tests delete their places before this, apart from the one that removes itself from
        // the page, so the page goes last.
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }
    static void Mail(UObject& to, int message, short wParam, long long lParam)
    {
        // The message starts zeroed and is handed straight to the receiver. It passes no queue, so
        // its effect can be checked on the next line.
        UChildMessage mail{};
        mail.Message = message;
        mail.WParam = wParam;
        mail.LParam = lParam;
        to.HandleChildMessage(&mail);
    }
    // What reached the page of the insertion's messages, in order.
    std::vector<RecordingParentWidget::Event> Noted() const
    {
        std::vector<RecordingParentWidget::Event> out;
        // The page also records other traffic, such as requests about edit mode. Only the two
        // insertion messages are kept, so their order and number can be compared exactly.
        for (const RecordingParentWidget::Event& e : page->m_Events)
            if (e.id == UTouchpadEditNullButtonForInsert::REQ_PLACE_LEAVES ||
                e.id == UTouchpadEditNullButtonForInsert::MAIL_INSERT_WIDGET)
                out.push_back(e);
        return out;
    }
    static bool DeleteQueued()
    {
        // Runs the current task's list of objects to be deleted later, standing in for the message
        // loop. The answer tells whether there was something to delete.
        return UDeleteLaterObjectListManager::Instance()->GetObjectList(OS_Current_Task_Id())->DeleteAtLoopLevel();
    }

    // Built with the fixture, so it exists before SetUp writes the two image keys and is destroyed
    // only after TearDown.
    DelegateScopedIniKeys imageKeys{UZufGuiConfigManager::GetImageInfoFile()};
    touchtest::TouchPadTestPage* page = nullptr;
};

TEST_F(TouchPadEditNullButtonTest, EditModeShowsThePlaceWithItsAddButtonAndHidesItAfter)
{
    // The plain place and the switch place must behave alike and differ only in their type, so
    // both go through the same steps.
    for (int kind = 0; kind < 2; ++kind)
    {
        SCOPED_TRACE(kind);
        UTouchpadEditNullButton* place = kind == 0 ? new UTouchpadEditNullButton(page, 0, 10, 10, 60, 60)
                                                   : new UTouchPadEditNullSwitchButton(page, 0, 10, 10, 60, 60);
        EXPECT_EQ(place->GetType(), kind == 0 ? UTouchpadEditNullButton::kType : UTouchPadEditNullSwitchButton::kType);
        // Leaving without having entered changes nothing.
        place->Show();
        // A place that never entered edit mode must not be hidden by leaving it. It is hidden by
        // hand afterwards, so that being visible after the entry can only come from EnterEditMode.
        place->ExitEditMode();
        EXPECT_TRUE(place->IsVisible());
        place->Hide();

        place->EnterEditMode();
        EXPECT_TRUE(place->isInEditMode());
        EXPECT_TRUE(place->IsVisible());
        UButtonWithPtn* add = place->GetAddButton();
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->GetWidth(), UTouchpadEditNullButton::kAddButtonSize);
        EXPECT_EQ(add->GetHeight(), UTouchpadEditNullButton::kAddButtonSize);
        EXPECT_STREQ(add->GetPasteImgName(), kNbAddImage);
        place->ExitEditMode();
        EXPECT_FALSE(place->isInEditMode());
        EXPECT_FALSE(place->IsVisible());
        EXPECT_FALSE(place->GetCanBeVisible());
        // The add button is made once.
        place->EnterEditMode();
        // Entering a second time gives the same pointer as before, so the button survives leaving
        // edit mode and a caller may keep it as long as the place exists.
        EXPECT_EQ(place->GetAddButton(), add);
        delete place;
    }
}

TEST_F(TouchPadEditNullButtonTest, TgcPlaceCentresItsWideButton)
{
    // The size of 300 by 100 is larger than the button in both directions, which leaves a margin
    // to be halved.
    auto* place = new UTouchPadEditNullTGCButton(page, 0, 0, 0, 300, 100);
    EXPECT_FALSE(place->IsTitleVisable());
    EXPECT_EQ(place->GetTGCFuncId(), UTouchPadEditNullTGCButton::kNoFunc);
    place->EnterEditMode();
    UButtonWithPtn* add = place->GetAddButton();
    ASSERT_NE(add, nullptr);
    UPoint at;
    add->GetRelativePosi(at);
    // Whatever the place's size leaves over is split evenly: a button of width w starts at (300 -
    // w) / 2, and the height is treated the same way with 100.
    EXPECT_EQ(at.GetX(), (300 - UTouchPadEditNullTGCButton::kAddWidth) / 2);
    EXPECT_EQ(at.GetY(), (100 - UTouchPadEditNullTGCButton::kAddHeight) / 2);
    EXPECT_EQ(add->GetWidth(), UTouchPadEditNullTGCButton::kAddWidth);
    EXPECT_EQ(add->GetHeight(), UTouchPadEditNullTGCButton::kAddHeight);
    EXPECT_STREQ(add->GetCaption(), UTouchPadEditNullTGCButton::kAddTgcCaption);
    EXPECT_STREQ(add->GetPasteImgName(), kNbTgcImage);
    EXPECT_TRUE(add->IsUserDefinePtnColor());
    // A tap on it opens nothing: the TGC place takes no mail.
    Mail(*place, UTouchpadEditNullButton::MAIL_ADD_TAPPED, 0, 0);
    delete place;
}

TEST_F(TouchPadEditNullButtonTest, InsertIndexComesFromTheButtonId)
{
    struct Case
    {
        const char* id;
        int index;
    };
    // The index is the number after the dash, and 0 when there is no dash or no number. It is kept
    // in 16 bits, so 70000 wraps to 70000 - 65536 = 4464.
    const Case cases[] = {{"Page-3", 3}, {"Page", 0}, {"Page-70000", static_cast<int16_t>(70000)}, {"Page-x", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        UTouchpadEditNullButtonForInsert place(nullptr, 0, 0, 0, 10, 10);
        place.SetButtonId(c.id);
        EXPECT_EQ(place.GetIndex(), c.index);
    }
}

TEST_F(TouchPadEditNullButtonTest, InsertChoiceHandsTheWidgetToThePageAndLeaves)
{
    // Stands at the resource manager's id, so the request to delete the place later is caught and
    // noted instead of carried out.
    IdRecorder manager(UTouchpadEditNullButtonForInsert::ID_TOUCHPAD_RES_MANAGER);
    NbInfo a, b;
    // The place's size of 50 by 30 is what the inserted widget is expected to take over.
    auto* place = new NbInsertButton(page, 5, 6, &a, &b);
    place->SetButtonId("Page-3");
    // No open panel: the choice is ignored.
    Mail(*place, UTouchpadEditNullButton::MAIL_PANEL_CHOICE, 0, 1);
    Mail(*place, UTouchpadEditNullButton::MAIL_ADD_TAPPED, 0, 0);
    // The tap opened the panel once. Without it the choices below would be dropped like the one
    // sent before the tap.
    ASSERT_EQ(place->opened, 1);
    // Another wParam is ignored too.
    Mail(*place, UTouchpadEditNullButton::MAIL_PANEL_CHOICE, 1, 1);
    // Neither the early choice nor the one with wParam 1 made a widget, and the panel is still
    // open for the valid choice.
    EXPECT_EQ(a.made + b.made, 0);
    EXPECT_NE(place->GetAddPanel(), nullptr);

    // The second choice message works like the first one. Its lParam 1 picks the second
    // description, so `b` makes the widget and `a` does not.
    Mail(*place, UTouchpadEditNullButton::MAIL_PANEL_CHOICE_2, 0, 1);
    EXPECT_EQ(b.made, 1);
    EXPECT_EQ(place->GetAddPanel(), nullptr);
    // The place has already left its page when the call returns, before the page's mail is
    // delivered.
    EXPECT_EQ(place->Parent(), nullptr);
    // The insertion travels as mail and waits in the page's queue, so it has to be delivered
    // before the events are read.
    page->DeliverMail();
    const auto events = Noted();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, RecordingParentWidget::Request);
    // The request comes first: the page learns which place leaves before it is given the widget
    // that replaces it.
    EXPECT_EQ(events[0].id, UTouchpadEditNullButtonForInsert::REQ_PLACE_LEAVES);
    EXPECT_EQ(static_cast<uintptr_t>(events[0].lParam), NbAddress(place));
    EXPECT_EQ(events[1].kind, RecordingParentWidget::Mail);
    EXPECT_EQ(events[1].id, UTouchpadEditNullButtonForInsert::MAIL_INSERT_WIDGET);
    // The index from the id "Page-3" travels in wParam and tells the page where the new widget
    // belongs.
    EXPECT_EQ(events[1].wParam, 3);
    // Ownership of the widget passes along with the mail. The page of the test only records it, so
    // the test has to delete it.
    auto* widget = reinterpret_cast<UWidget*>(static_cast<uintptr_t>(events[1].lParam));
    EXPECT_EQ(widget->GetWidth(), 50);
    EXPECT_EQ(widget->GetHeight(), 30);
    ASSERT_EQ(manager.m_Received.size(), 1u);
    EXPECT_EQ(manager.m_Received[0].message, UTouchpadEditNullButtonForInsert::MSG_DELETE_LATER);
    // The place asks for its own deletion and does not delete itself while it is still handling
    // the mail. As the recorder only notes that, the test deletes it.
    EXPECT_EQ(static_cast<uintptr_t>(manager.m_Received[0].lParam), NbAddress(place));
    delete widget;
    delete place;
}

TEST_F(TouchPadEditNullButtonTest, NoChoiceOrAnUnofferedOneOnlyClosesThePanel)
{
    struct Case
    {
        long long choice;
        std::vector<std::string> reports;
    };
    // A choice of -1 means that nothing was picked and is silent. With two descriptions the valid
    // choices are 0 and 1, so 2 and -5 are reported as not offered.
    const Case cases[] = {{-1, {}}, {2, {"offered"}}, {-5, {"offered"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.choice);
        ScopedAssertRecorder asserts;
        NbInfo a, b;
        auto* place = new NbInsertButton(page, 0, 0, &a, &b);
        Mail(*place, UTouchpadEditNullButton::MAIL_ADD_TAPPED, 0, 0);
        Mail(*place, UTouchpadEditNullButton::MAIL_PANEL_CHOICE, 0, c.choice);
        EXPECT_EQ(place->GetAddPanel(), nullptr);
        // The place stays on its page and can be tapped again, unlike after a valid choice.
        EXPECT_EQ(place->Parent(), static_cast<UObjectData*>(page));
        EXPECT_EQ(a.made + b.made, 0);
        EXPECT_EQ(asserts.Reported(), c.reports);
        delete place;
    }
    // Delivered only now, so an insertion that a case had wrongly queued would still turn up in
    // the events.
    page->DeliverMail();
    EXPECT_TRUE(Noted().empty());
}

TEST_F(TouchPadEditNullButtonTest, AddButtonReachesTwentyPixelsBeyondItsPicture)
{
    auto* place = new UTouchpadEditNullButton(page, 0, 40, 40, 60, 60);
    place->EnterEditMode();
    UButtonWithPtn* add = place->GetAddButton();
    ASSERT_NE(add, nullptr);
    // The add button covers (40, 40) to (80, 80) on the screen.
    struct Case
    {
        short x, y;
        bool reached;
    };
    // With 20 pixels added on every side the area runs from 20 to 100 both ways. So 25 and 94 are
    // inside, 15 and 105 outside, and each side is tried while the other coordinate stays in the
    // middle at 60.
    const Case cases[] = {{25, 60, true}, {15, 60, false}, {94, 60, true},  {105, 60, false},
                          {60, 25, true}, {60, 15, false}, {60, 94, true},  {60, 105, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(add->CanReceiveMouseMove(c.x, c.y), c.reached);
        // Mouse moves and touch gestures are tested for the same point, since both have to use the
        // enlarged area.
        UGestureInfo g = touchtest::Gesture::First(c.x, c.y);
        EXPECT_EQ(add->CanProcessGesture(&g), c.reached);
    }
    // The point (60, 60) lies inside the picture itself, so the refusal can only come from the
    // button being disabled.
    add->SetEnable(false);
    EXPECT_FALSE(add->CanReceiveMouseMove(60, 60));
    delete place;
}

TEST_F(TouchPadEditNullButtonTest, PlaceholderShowsOnlyInEditMode)
{
    auto* place = new UTouchpadEditPlaceholderButton(page, 0, 0, 0, 30, 30);
    EXPECT_FALSE(place->CanBeEdit());
    EXPECT_STREQ(place->GetPasteImgName(), "TouchPanel_ButtonSmall_Normal");
    place->EnterEditMode();
    EXPECT_TRUE(place->IsVisible());
    // The placeholder only marks a position. It enters edit mode without making an add button, so
    // callers must expect null here.
    EXPECT_EQ(place->GetAddButton(), nullptr);
    place->ExitEditMode();
    EXPECT_FALSE(place->IsVisible());
    EXPECT_FALSE(place->GetCanBeVisible());
    delete place;
}

TEST_F(TouchPadEditNullButtonTest, NewLayoutPlaceTellsItsPageAndGoesAfterEditMode)
{
    // The page's answer to this request is set before the place is created and asked to enter edit
    // mode.
    page->m_Answers[REQ_CAN_ENTER_EDIT] = 1;
    auto* place = new UNewTouchpadEditNullButton(page, 0, 0, 0, 60, 60);
    // The type name is that of the older empty place and not of this class.
    EXPECT_STREQ(place->GetWidgetType().CStr(), "UTouchpadEditNullButton");
    UNewWidgetInfo info;
    // The description is given a property beforehand, so an empty list afterwards shows that the
    // place clears what it is handed and does not merely add nothing.
    info.m_specialProperties.emplace_back(UString("func_serialize_id"), UString("5"));
    place->GenerateWidgetInfo(info);
    EXPECT_TRUE(info.m_specialProperties.empty());

    place->EnterEditMode();
    ASSERT_NE(place->GetAddButton(), nullptr);
    Mail(*place, UNewTouchpadEditNullButton::MAIL_ADD_TAPPED, 0, 0);
    page->DeliverMail();
    // Asserted and not just expected, because the next check reads the last event and needs one to
    // be there.
    ASSERT_EQ(page->Ids(RecordingParentWidget::Mail),
              (std::vector<int>{UNewTouchpadEditNullButton::MAIL_PLACE_TAPPED}));
    EXPECT_EQ(static_cast<uintptr_t>(page->m_Events.back().lParam), NbAddress(place));

    // Leaving takes the place off its page and puts it into the list for later deletion. The test
    // must not delete it as well: the first run of the list frees it, and the second finds nothing
    // left.
    place->ExitEditMode();
    EXPECT_EQ(place->Parent(), nullptr);
    EXPECT_TRUE(DeleteQueued());
    EXPECT_FALSE(DeleteQueued());
}
} // namespace
