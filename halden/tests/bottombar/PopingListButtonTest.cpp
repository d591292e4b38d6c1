// The popping-list bottom buttons: the value list read at once, the list
// window above the button (rows, scrolling, drags within the ends), its
// opening and closing by tap, click elsewhere, row chosen and the five
// seconds, the second caption, and the command and empty kinds.

#include "BottomBarTestSupport.h"

#include "UCmdBottomButton.h"
#include "UNewTouchPadBottomButton.h"
#include "UNullBottomButton.h"
#include "UPopingListBottomButton.h"
#include "UTouchPadBottomButtonPopUpList.h"

#include "ScopedAssertRecorder.h"

#include "UChildMessage.h"
#include "UFontDescriptor.h"
#include "UGestureInfo.h"
#include "UIntChecker.h"
#include "UTouchPadButton.h"

using namespace bottomtest;

namespace
{
constexpr int kRowW = 80;
constexpr int kRowH = 20;
constexpr int kGap = 4;
constexpr int kTriW = 10;
constexpr int kTriH = 6;

class PopingListButtonTest : public BottomBarTest
{
protected:
    void SetUp() override
    {
        BottomBarTest::SetUp();
        keys.Set("BottomButtonPopUpList_BtnWidth", std::to_string(kRowW).c_str());
        keys.Set("BottomButtonPopUpList_BtnHeight", std::to_string(kRowH).c_str());
        keys.Set("BottomButtonPopUpList_BtnBackgroundGap", std::to_string(kGap).c_str());
        keys.Set("WindowTriangleWidth", std::to_string(kTriW).c_str());
        keys.Set("WindowTriangleHeight", std::to_string(kTriH).c_str());
        AddMainFunc();
    }
    // A button as the measurement bar makes it, on values 10, 20, ... with
    // the owner's current value.
    UPopingListBottomButton* Made(int values, long long current, short x = 50)
    {
        owner->m_Values.clear();
        for (int i = 0; i < values; ++i)
            owner->m_Values.push_back(10 * (i + 1));
        owner->m_Value = current;
        auto* button = new UPopingListBottomButton(page, 0, x, 20, 100, 100);
        button->Init(kFunc, &format);
        button->SetVisible(true);
        button->Show();
        return button;
    }
    // A tap on a row, as the row mails it, delivered to the list and on to
    // the button.
    static void TapRow(UPopingListBottomButton* button, int row)
    {
        button->GetList()->GetRow(row)->MailToParent(UTouchPadBottomButtonPopUpList::MAIL_CLICKED, 0);
        UMessage idle{};
        button->GetList()->HandleMessage(&idle);
        UMessage idle2{};
        button->HandleMessage(&idle2);
    }
    // A drag on a row from y0 to y1 (relative travel is what counts).
    static void DragRow(UPopingListBottomButton* button, int row, short y0, short y1, int flags = 4)
    {
        UGestureInfo info = WidgetMessages::Gesture(flags, 10, y0, 10, y1);
        button->GetList()->GetRow(row)->RequestToParent(UTouchPadBottomButtonPopUpList::MSG_GESTURE, 0,
                                                        static_cast<long long>(reinterpret_cast<intptr_t>(&info)));
    }
    static int Top(UWidget* w) { return w->GetPosi()->GetY(); }
    static int Bottom(UWidget* w) { return w->GetPosi()->GetY() + w->GetHeight(); }
    void Tap(UPopingListBottomButton* button) { PressAt(button, 50, 10); }
};
} // namespace

// Init asks the list once, with the function's wParam and the address of
// the current value; the texts, the index, the caption and the notice.
TEST_F(PopingListButtonTest, InitReadsTheListAtOnce)
{
    auto* button = Made(3, 20);
    EXPECT_EQ(owner->TakeCodes(), std::vector<int>{18});
    EXPECT_EQ(button->GetValues(), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(button->GetValueTexts(), (std::vector<std::string>{"v10", "v20", "v30"}));
    EXPECT_EQ(button->GetCurIndex(), 1);
    EXPECT_STREQ(button->GetCaption(), "Gain");
    EXPECT_STREQ(button->GetSecondCaption(), "v20");
    EXPECT_EQ(button->GetType(), 113);
    ASSERT_NE(button->GetList(), nullptr);
    EXPECT_EQ(button->GetList()->GetRowCount(), 3);
    EXPECT_EQ(button->GetList()->GetCurIndex(), 1);
    EXPECT_TRUE(button->GetList()->GetRow(1)->IsSelected());
    EXPECT_STREQ(button->GetList()->GetRow(2)->GetCaption(), "v30");
    EXPECT_EQ(button->GetList()->GetButtonID(), button->GetId());
    EXPECT_FALSE(button->GetList()->IsVisible());
    EXPECT_EQ(SubscriptionCount(kMsgOut, button), 1);
    delete button;

    // Without a function or formatter there is no list; a current value
    // not among the values leaves no current row.
    auto* bare = new UPopingListBottomButton(page, 0, 0, 0, 100, 100);
    bare->Init(-10, &format);
    bare->Init(kFunc, nullptr);
    EXPECT_EQ(bare->GetList(), nullptr);
    EXPECT_EQ(owner->TakeCodes(), std::vector<int>{});
    delete bare;
    auto* unknown = Made(3, 25);
    EXPECT_EQ(unknown->GetCurIndex(), -1);
    EXPECT_STREQ(unknown->GetSecondCaption(), "");
    delete unknown;
}

// A list of 9 values shows 7 rows above the button with the triangle
// between; opened it scrolls the current row into view, and drags stop at
// both ends.
TEST_F(PopingListButtonTest, NineValuesShowSevenRowsAndDragsStopAtTheEnds)
{
    auto* button = Made(9, 90);
    UTouchPadBottomButtonPopUpList* list = button->GetList();
    const int listH = kGap * 8 + 7 * kRowH;
    EXPECT_EQ(list->GetWidth(), kRowW + 2 * kGap);
    EXPECT_EQ(list->GetHeight(), listH);
    EXPECT_EQ(list->GetViewport()->GetHeight(), listH - 2 * kGap);
    EXPECT_EQ(list->GetContent()->GetHeight(), kGap * 8 + 9 * kRowH);
    // Centred over the button (x 50, width 100), the triangle below it.
    EXPECT_EQ(list->GetPosi()->GetX(), 50 - (kRowW + 2 * kGap - 100) / 2);
    EXPECT_EQ(list->GetPosi()->GetY(), 20 - kTriH - listH);
    EXPECT_EQ(list->GetTriangle()->GetPosi()->GetX(), list->GetPosi()->GetX() + (kRowW + 2 * kGap - kTriW) / 2);
    EXPECT_EQ(list->GetTriangle()->GetPosi()->GetY(), 20 - kTriH);
    EXPECT_EQ(list->GetRow(3)->GetPosi()->GetY() - list->GetContent()->GetPosi()->GetY(), 3 * (kGap + kRowH));
    EXPECT_EQ(list->GetRow(3)->GetWidth(), kRowW);

    Tap(button);
    EXPECT_TRUE(button->IsListOpen());
    EXPECT_TRUE(list->IsVisible());
    EXPECT_TRUE(list->GetTriangle()->IsVisible());
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_SELECTED);
    // The last row: the scroll stops with the content's bottom at the
    // viewport's bottom.
    EXPECT_EQ(Bottom(list->GetContent()), Bottom(list->GetViewport()));
    DragRow(button, 8, 50, 10); // up, past the end
    EXPECT_EQ(Bottom(list->GetContent()), Bottom(list->GetViewport()));
    DragRow(button, 8, 10, 30); // down by 20
    EXPECT_EQ(Bottom(list->GetContent()), Bottom(list->GetViewport()) + 20);
    DragRow(button, 8, 10, 200); // down, past the top
    EXPECT_EQ(Top(list->GetContent()), Top(list->GetViewport()));
    // The first and last events of a touch do not drag.
    DragRow(button, 8, 60, 10, 1 | 4);
    DragRow(button, 8, 60, 10, 2 | 4);
    EXPECT_EQ(Top(list->GetContent()), Top(list->GetViewport()));
    delete button;
}

// With room to move the current row ends centred in the viewport; a row in
// view is not moved.
TEST_F(PopingListButtonTest, OpeningCentresTheCurrentRow)
{
    auto* button = Made(15, 80); // row 7
    UTouchPadBottomButtonPopUpList* list = button->GetList();
    Tap(button);
    UTouchPadButton* row = list->GetRow(7);
    EXPECT_EQ(row->GetPosi()->GetY() + kRowH / 2, Top(list->GetViewport()) + list->GetViewport()->GetHeight() / 2);
    delete button;
    auto* inView = Made(15, 30); // row 2
    Tap(inView);
    EXPECT_EQ(Top(inView->GetList()->GetContent()), Top(inView->GetList()->GetViewport()));
    delete inView;
}

// A tap on the button toggles; a click on the list's background between
// rows keeps it open, one elsewhere on the same screen closes it, one on
// another screen does not.
TEST_F(PopingListButtonTest, ClicksOpenAndClose)
{
    auto* button = Made(3, 10);
    Tap(button);
    EXPECT_TRUE(button->IsListOpen());
    Tap(button);
    EXPECT_FALSE(button->IsListOpen());
    EXPECT_FALSE(button->GetList()->IsVisible());
    EXPECT_EQ(SubscriptionCount(UPopingListBottomButton::PUB_MOUSE_TAKEN, button), 0);

    Tap(button);
    button->GetList()->GetContent()->PublishMessage(UPopingListBottomButton::PUB_MOUSE_TAKEN, 0, 0);
    button->GetList()->PublishMessage(UPopingListBottomButton::PUB_MOUSE_TAKEN, 0, 0);
    EXPECT_TRUE(button->IsListOpen());
    UWidget elsewhere(mainScreen->GetLayer(Layer_App), 0, 0, 0, 10, 10);
    elsewhere.PublishMessage(UPopingListBottomButton::PUB_MOUSE_TAKEN, 0, 0);
    EXPECT_TRUE(button->IsListOpen());
    touchScreen->PublishMessage(UPopingListBottomButton::PUB_MOUSE_TAKEN, 0, 0);
    EXPECT_TRUE(button->IsListOpen());
    page->PublishMessage(UPopingListBottomButton::PUB_MOUSE_TAKEN, 0, 0);
    EXPECT_FALSE(button->IsListOpen());
    delete button;
}

// A chosen row sets its value through the UI queue, shows its text and
// closes; a row chosen while closed does nothing.
TEST_F(PopingListButtonTest, ChosenRowPostsItsValueAndCloses)
{
    auto* button = Made(3, 10);
    TapRow(button, 1);
    EXPECT_EQ(TakeUiEvents(), std::vector<UiEvent>{});
    Tap(button);
    TakeUiEvents();
    TapRow(button, 1);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kFunc, 5, 20}}));
    EXPECT_FALSE(button->IsListOpen());
    EXPECT_EQ(button->GetCurIndex(), 1);
    EXPECT_STREQ(button->GetSecondCaption(), "v20");
    EXPECT_TRUE(button->GetList()->GetRow(1)->IsSelected());
    EXPECT_FALSE(button->GetList()->GetRow(0)->IsSelected());
    delete button;
}

// The owner's notice moves the index; a value not in the list keeps it.
TEST_F(PopingListButtonTest, NoticeMovesTheIndex)
{
    auto* button = Made(3, 10);
    owner->PublishValue(30);
    EXPECT_EQ(button->GetCurIndex(), 2);
    EXPECT_STREQ(button->GetSecondCaption(), "v30");
    EXPECT_TRUE(button->GetList()->GetRow(2)->IsSelected());
    owner->PublishValue(35);
    EXPECT_EQ(button->GetCurIndex(), 2);
    EXPECT_STREQ(button->GetSecondCaption(), "v30");
    delete button;
}

// A row's text given by the image side selects it; another text does
// nothing.
TEST_F(PopingListButtonTest, UpdateCurIndexByItem)
{
    auto* button = Made(3, 10);
    button->UpdateCurIndexByItem("v3");
    button->UpdateCurIndexByItem("V30");
    EXPECT_EQ(button->GetCurIndex(), 0);
    EXPECT_STREQ(button->GetSecondCaption(), "v10");
    button->UpdateCurIndexByItem("v30");
    EXPECT_EQ(button->GetCurIndex(), 2);
    EXPECT_EQ(button->GetList()->GetCurIndex(), 2);
    EXPECT_TRUE(button->GetList()->GetRow(2)->IsSelected());
    EXPECT_FALSE(button->GetList()->GetRow(0)->IsSelected());
    EXPECT_STREQ(button->GetSecondCaption(), "v30");
    UFontDescriptor* font = button->GetSecondFont();
    const UFontGlyphDim dim = font->GetStringDim("v30");
    ASSERT_GT(dim.width, 0);
    EXPECT_EQ(button->GetSecondCaptionPosi().GetX(), (100 - dim.width) / 2);
    EXPECT_EQ(button->GetSecondCaptionPosi().GetY(), 100 - dim.height - 3);
    delete button;
}

// No values, or an owner that answers null: a list without rows, which
// opens as a window of height g.
TEST_F(PopingListButtonTest, NoValuesGiveAnEmptyList)
{
    for (bool null : {false, true})
    {
        SCOPED_TRACE(null);
        owner->m_AnswerNull = null;
        auto* button = Made(null ? 3 : 0, 10);
        ASSERT_NE(button->GetList(), nullptr);
        EXPECT_EQ(button->GetList()->GetRowCount(), 0);
        EXPECT_STREQ(button->GetSecondCaption(), "");
        Tap(button);
        EXPECT_TRUE(button->IsListOpen());
        EXPECT_EQ(button->GetList()->GetHeight(), kGap);
        delete button;
    }
}

// Five seconds after opening the list closes; a drag starts them again.
TEST_F(PopingListButtonTest, ClosesAfterFiveSecondsFromTheLastUse)
{
    auto* button = Made(9, 10);
    Tap(button);
    Ticks(49, 100000);
    EXPECT_TRUE(button->IsListOpen());
    Ticks(1, 100000);
    EXPECT_FALSE(button->IsListOpen());
    EXPECT_FALSE(button->BeRegistered());

    Tap(button);
    Ticks(40, 100000);
    DragRow(button, 0, 50, 40);
    Ticks(40, 100000);
    EXPECT_TRUE(button->IsListOpen());
    Ticks(10, 100000);
    EXPECT_FALSE(button->IsListOpen());
    delete button;
}

// Power-off frees the list; the button then opens nothing.
TEST_F(PopingListButtonTest, PowerOffFreesTheList)
{
    auto* button = Made(3, 10);
    Tap(button);
    Publish(UPopingListBottomButton::MSG_POWER_OFF, 0, 0);
    EXPECT_EQ(button->GetList(), nullptr);
    EXPECT_FALSE(button->IsListOpen());
    Tap(button);
    EXPECT_FALSE(button->IsListOpen());
    delete button;
}

// The command kind clicks its function; the empty place only presses.
TEST_F(PopingListButtonTest, CommandAndEmptyKinds)
{
    auto* command = new UCmdBottomButton(page, 0, 0, 20, 100, 100);
    command->Init(kFunc);
    EXPECT_STREQ(command->GetCaption(), "Gain");
    EXPECT_EQ(command->GetType(), 113);
    PressAt(command, 10, 10);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kFunc, 2, 0}}));
    command->SetCaption("kept");
    command->Init(kFunc + 7);
    EXPECT_STREQ(command->GetCaption(), "kept");
    EXPECT_EQ(command->GetFuncId(), kFunc + 7);
    delete command;

    auto* empty = new UNullBottomButton(page, 0, 0, 20, 100, 100);
    EXPECT_EQ(empty->GetType(), 174);
    const size_t sounds = SoundRequests().size();
    PressAt(empty, 10, 10);
    EXPECT_EQ(SoundRequests().size(), sounds);
    EXPECT_EQ(TakeUiEvents(), std::vector<UiEvent>{});
    EXPECT_EQ(empty->GetTextHAlign(), Align_HCenter);
    EXPECT_EQ(empty->GetTextVAlign(), Align_VCenter);
    delete empty;
}
