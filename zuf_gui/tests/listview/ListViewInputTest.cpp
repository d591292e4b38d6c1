// A list view's answers to its user, as tables of event scripts: clicks in
// every selection mode and with the select column, keys, type-ahead across
// its timer, the rotary encoder, hovering and tips, with the selection,
// current row, anchor and posted mail each script leaves.

#include "UListviewAlarmee.h"
#include "UViewSelectWidget.h"

#include "GuiLoggerTestAccess.h"
#include "ListViewTestSupport.h"
#include "PublishRecorder.h"

#include <functional>

namespace
{
using InputStep = std::function<void(UListView*)>;

// One script and the state it must leave. The steps run in order on a fresh view, and everything
// is compared only after the last one, except that the mail keeps a trace of the whole way.
struct InputCase
{
    const char* name;
    UListView::Selection_Mode mode;
    // Steps are stored as functions and run later, so whatever a step needs has to be held inside
    // it.
    std::vector<InputStep> steps;
    // Row indexes in ascending order, empty when nothing is selected.
    std::vector<int> selected;
    // Row indexes too, with -1 for no row. A click sets both, while the arrow keys move only the
    // current row and leave the anchor at -1.
    int current, anchor;
    // The mail the parent got, as "0x100200A 0:2".
    std::vector<std::string> mail;
};

// TenRows builds the view, a case's steps act on it, and RunCase compares the selection, current
// row, anchor and mail. RunCase neither creates nor deletes the view, so a caller can prepare it
// for a special case first.
class ListViewInputTest : public ListViewTest
{
protected:
    // Ten rows "r0".."r9" in a view at (10, 10), 200 x 90 (four and a half
    // rows shown).
    UListView* TenRows(UListView::Selection_Mode mode)
    {
        UListView* view = MakeView(10, 10, 200, 90);
        view->SetSelectionMode(mode);
        AddTextRows(view, 10);
        return view;
    }
    // Delivers what is waiting, returns the mail received since the last call as text and empties
    // the recorder. Tests also call it just to discard the mail of their setup.
    std::vector<std::string> Mail()
    {
        // Mail is posted, so the parent has it only after delivery. Without this step the list
        // would miss the latest entries.
        m_pParent->DeliverMail();
        std::vector<std::string> out;
        for (const auto& e : m_pParent->m_Events)
        {
            if (e.kind != RecordingParentWidget::Mail)
                continue;
            char text[64];
            // The longest result is 2 + 8 hex digits, a space, 11 characters for the int, a colon
            // and 20 for the long long: 43 characters, which fit with the terminating zero.
            std::snprintf(text, sizeof(text), "0x%X %d:%lld", static_cast<unsigned>(e.id), e.wParam, e.lParam);
            out.emplace_back(text);
        }
        m_pParent->Clear();
        return out;
    }
    void RunCase(const InputCase& c, UListView* view)
    {
        SCOPED_TRACE(c.name);
        // Inserting rows or preparing the view may have posted mail. It is dropped here so that
        // the expected list starts with the first step.
        Mail();
        for (const InputStep& step : c.steps)
            step(view);
        EXPECT_EQ(Selected(view), c.selected);
        EXPECT_EQ(Index(view, view->GetCurItem()), c.current);
        EXPECT_EQ(Index(view, view->GetAnchorItem()), c.anchor);
        EXPECT_EQ(Mail(), c.mail);
    }
};

// The row and keys are captured by value because the step runs long after this call has returned.
// In the extended cases, keys 1 extends the range and 4 toggles one row.
InputStep Click(int row, short keys = 0)
{
    return [=](UListView* v) { ListViewTest::PressRow(v, row, keys); };
}
InputStep ClickAt(short x, short y)
{
    return [=](UListView* v) { ListViewTest::PressAt(v, x, y); };
}
InputStep KeyStep(unsigned code)
{
    return [=](UListView* v) { ListViewTest::Key(v, code); };
}
// Only the pointer is captured, so the text must live until the step has run, as a string literal
// does.
InputStep Typed(const char* text)
{
    return [=](UListView* v) { ListViewTest::Type(v, text); };
}
// Calls the timer's response directly, so a script can end the typed prefix without moving the
// clock.
InputStep TimerFires()
{
    return [](UListView* v) { v->GetTypeAheadTimer()->Response(); };
}
// The message is copied into the step, and the lambda is mutable because HandleMessage takes a
// pointer to a message it may change.
InputStep Encoder(UMessage msg)
{
    return [=](UListView* v) mutable { v->HandleMessage(&msg); };
}
} // namespace

TEST_F(ListViewInputTest, ClicksInEverySelectionMode)
{
    // 0x100200A reports the clicked row on each click that chooses one, 0x1002049 the highlighted
    // row only when it changes. That is why a second click on the same row adds one entry and not
    // two. In the extended range the press on row 1 selects 1 to 3 but leaves the anchor on 3,
    // while a toggle moves the anchor along.
    const InputCase cases[] = {
        {"single", UListView::SINGLE_SELECT, {Click(2)}, {2}, 2, 2, {"0x100200A 0:2", "0x1002049 0:2"}},
        {"single, another row", UListView::SINGLE_SELECT, {Click(2), Click(3)}, {3}, 3, 3,
         {"0x100200A 0:2", "0x1002049 0:2", "0x100200A 0:3", "0x1002049 0:3"}},
        {"single, the same row twice", UListView::SINGLE_SELECT, {Click(1), Click(1)}, {1}, 1, 1,
         {"0x100200A 0:1", "0x1002049 0:1", "0x100200A 0:1"}},
        {"multiple toggles", UListView::MULTI_SELECT, {Click(1), Click(3), Click(1)}, {3}, 1, 1,
         {"0x100200A 0:1", "0x1002049 0:1", "0x100200A 0:3", "0x1002049 0:3", "0x100200A 0:1",
          "0x1002049 0:1"}},
        {"extended range keeps the anchor", UListView::EXTENDED_SELECT, {Click(3), Click(1, 1)}, {1, 2, 3}, 1, 3,
         {"0x100200A 0:3", "0x1002049 0:3", "0x100200A 0:1", "0x1002049 0:1"}},
        {"extended toggle", UListView::EXTENDED_SELECT, {Click(2), Click(0, 4)}, {0, 2}, 0, 0,
         {"0x100200A 0:2", "0x1002049 0:2", "0x100200A 0:0", "0x1002049 0:0"}},
        {"extended plain click", UListView::EXTENDED_SELECT, {Click(2), Click(0, 4), Click(3)}, {3}, 3, 3,
         {"0x100200A 0:2", "0x1002049 0:2", "0x100200A 0:0", "0x1002049 0:0", "0x100200A 0:3",
          "0x1002049 0:3"}},
        // Below the shown rows: the current selected row in single mode.
        {"on no row", UListView::SINGLE_SELECT, {Click(1), ClickAt(50, 98)}, {}, 1, 1,
         {"0x100200A 0:1", "0x1002049 0:1", "0x1002014 0:1", "0x1002049 0:-1"}},
        {"on the border", UListView::SINGLE_SELECT, {Click(1), ClickAt(10, 30)}, {1}, 1, 1,
         {"0x100200A 0:1", "0x1002049 0:1"}},
    };
    for (const InputCase& c : cases)
    {
        UListView* view = TenRows(c.mode);
        // The name is a plain pointer, so it is turned into a string to compare characters instead
        // of addresses. The border of 2 then covers x = 10, the view's left edge, so that press
        // reaches no row.
        if (std::string(c.name) == "on the border")
            view->InitBorderThickness(2);
        // Six rows from index 4 on are removed. The four left end at y = 10 + 4 * 20 = 90, so the
        // press at y = 98 falls below them but still inside the view, which ends at 100. With all
        // ten rows it would hit row 4.
        if (std::string(c.name) == "on no row")
            view->RemoveItem(4, 6);
        RunCase(c, view);
        delete view;
    }
}

TEST_F(ListViewInputTest, ExtendedRangeFromRowSevenToThree)
{
    // The view is 200 high and shows all ten rows, so row 7 can be pressed without scrolling. The
    // range then runs upwards from the anchor, and the anchor stays on 7.
    UListView* view = MakeView(10, 10, 200, 200);
    view->SetSelectionMode(UListView::EXTENDED_SELECT);
    AddTextRows(view, 10);
    PressRow(view, 7);
    PressRow(view, 3, 1);
    EXPECT_EQ(Selected(view), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(Index(view, view->GetAnchorItem()), 7);
}

TEST_F(ListViewInputTest, DisabledRowsAndViewsThatSelectNothing)
{
    UListView* view = TenRows(UListView::SINGLE_SELECT);
    view->SetDisabled(2, true);
    Mail();
    PressRow(view, 2);
    EXPECT_TRUE(Selected(view).empty());
    EXPECT_EQ(view->GetCurItem(), nullptr);
    EXPECT_TRUE(Mail().empty()) << "a disabled row reports nothing";
    view->SetSelectable(false);
    PressRow(view, 3);
    EXPECT_TRUE(Selected(view).empty());
    EXPECT_EQ(Mail(), (std::vector<std::string>{"0x1002049 0:3"})) << "only the highlight follows";
    // The point lies (35 - 10) / 20 = 1.25 rows down, so on row 1. A view that selects nothing
    // still reports the double click, but with -1 in place of the row.
    UMessage dbl = WidgetMessages::Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, 50, 35);
    view->MouseLBDoubleClick(&dbl);
    EXPECT_EQ(Mail(), (std::vector<std::string>{"0x100202B 0:-1"}));
    view->SetSelectable(true);
    view->MouseLBDoubleClick(&dbl);
    EXPECT_EQ(Mail(), (std::vector<std::string>{"0x100202B 0:1"}));
}

TEST_F(ListViewInputTest, TheSelectColumnTogglesOneRow)
{
    UListView* view = MakeView(10, 10, 200, 90);
    // The select column is made before the rows are added. Its width of 30 shows up as the view's
    // left header.
    view->CreateViewSelectWidget(30, false);
    EXPECT_EQ(view->GetLeftHeaderWidth(), 30);
    AddTextRows(view, 10);
    PressRow(view, 2);
    EXPECT_EQ(Selected(view), (std::vector<int>{2}));
    PressRow(view, 2);
    EXPECT_TRUE(Selected(view).empty()) << "a click on a selected row leaves none";
    PressRow(view, 4);
    // Pressing another row replaces the selection, so the column does not turn plain clicks into a
    // multiple selection.
    PressRow(view, 1);
    EXPECT_EQ(Selected(view), (std::vector<int>{1}));
    Mail();
    // The column's own boxes: the "all" box and a row's box.
    UChildMessage all{};
    all.Message = UViewSelectWidget::REQ_SELECT_ALL;
    all.LParam = 1;
    view->HandleChildRequest(&all);
    EXPECT_TRUE(view->CalculateIsSelectedAll());
    UChildMessage one{};
    one.Message = UViewSelectWidget::REQ_SELECT_ROW;
    // The wParam is the wanted state and the lParam the row: 0 and 3 take row 3 out of the ten
    // selected ones, which leaves nine.
    one.WParam = 0;
    one.LParam = 3;
    view->HandleChildRequest(&one);
    EXPECT_EQ(Selected(view).size(), 9u);
    // The wParam of 0x100200A differs with the source of the choice: 0 for a click, 255 for a
    // row's box, 511 for the arrow keys and type-ahead, 767 for the encoder's switch.
    EXPECT_EQ(Mail(), (std::vector<std::string>{"0x10020A1 1:0", "0x100200A 255:3"}));
    ScopedAssertRecorder asserts;
    // Index 20 is beyond the ten rows. The range check is reported and the selection stays as it
    // was.
    one.LParam = 20;
    view->HandleChildRequest(&one);
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"cur_index < (int)(m_pListViewDataProvider->GetItemSize())"}));
    EXPECT_EQ(Selected(view).size(), 9u);
}

TEST_F(ListViewInputTest, KeysMoveTheCurrentRow)
{
    // 0x1002059 is sent only when the current row changes, 0x100200A for each key that picks a
    // row. So "up" on row 0 sends just the second one.
    const InputCase cases[] = {
        {"down from no row", UListView::SINGLE_SELECT, {KeyStep(145)}, {0}, 0, -1,
         {"0x1002059 1:0", "0x100200A 511:0"}},
        {"down twice, up once", UListView::SINGLE_SELECT, {KeyStep(145), KeyStep(145), KeyStep(144)}, {0}, 0, -1,
         {"0x1002059 1:0", "0x100200A 511:0", "0x1002059 1:1", "0x100200A 511:1", "0x1002059 1:0",
          "0x100200A 511:0"}},
        {"up at the top stays", UListView::SINGLE_SELECT, {KeyStep(145), KeyStep(144)}, {0}, 0, -1,
         {"0x1002059 1:0", "0x100200A 511:0", "0x100200A 511:0"}},
        {"end and home", UListView::SINGLE_SELECT, {KeyStep(151), KeyStep(150)}, {0}, 0, -1,
         {"0x1002059 1:9", "0x100200A 257:9", "0x1002059 1:0", "0x100200A 257:0"}},
        {"left and right do nothing in details", UListView::SINGLE_SELECT, {KeyStep(147), KeyStep(153)}, {}, -1,
         -1, {}},
        {"backspace and delete do nothing", UListView::SINGLE_SELECT, {KeyStep(8), KeyStep(127)}, {}, -1, -1, {}},
    };
    for (const InputCase& c : cases)
    {
        UListView* view = TenRows(c.mode);
        RunCase(c, view);
        delete view;
    }
    UListView* view = TenRows(UListView::SINGLE_SELECT);
    Key(view, 149);
    // Four whole rows fit into the height of 90, so a page is four rows: the first shown row goes
    // from 0 to 4 and back.
    EXPECT_EQ(view->RefreshStartNum(), 4) << "page down";
    Key(view, 148);
    EXPECT_EQ(view->RefreshStartNum(), 0) << "page up";
    Key(view, 151);
    // With start row 6 the four whole rows shown are 6 to 9, so the last row is not cut off.
    EXPECT_EQ(view->RefreshStartNum(), 6) << "the last row shown";
}

TEST_F(ListViewInputTest, TypeAheadAcrossItsTimer)
{
    // The rows are Apple, abacus, Abc, banana and Bob, 0 to 4. Each key lengthens the prefix and
    // picks the first row that starts with it: "a" gives 0, "ab" 1, "abc" 2. Composed text goes in
    // letter by letter, so "bo" passes row 3 before it reaches 4. Without a match nothing moves
    // and no mail is sent.
    const InputCase cases[] = {
        {"a prefix in any case", UListView::SINGLE_SELECT, {KeyStep('a'), KeyStep('b')}, {1}, 1, -1,
         {"0x1002059 1:0", "0x100200A 511:0", "0x1002059 1:1", "0x100200A 511:1"}},
        {"a longer prefix", UListView::SINGLE_SELECT, {KeyStep('A'), KeyStep('b'), KeyStep('C')}, {2}, 2, -1,
         {"0x1002059 1:0", "0x100200A 511:0", "0x1002059 1:1", "0x100200A 511:1", "0x1002059 1:2",
          "0x100200A 511:2"}},
        {"after the timer a new prefix", UListView::SINGLE_SELECT, {KeyStep('a'), TimerFires(), KeyStep('b')}, {3},
         3, -1, {"0x1002059 1:0", "0x100200A 511:0", "0x1002059 1:3", "0x100200A 511:3"}},
        {"composed text", UListView::SINGLE_SELECT, {Typed("bo")}, {4}, 4, -1,
         {"0x1002059 1:3", "0x100200A 511:3", "0x1002059 1:4", "0x100200A 511:4"}},
        {"no match keeps the row", UListView::SINGLE_SELECT, {KeyStep('b'), KeyStep('z')}, {3}, 3, -1,
         {"0x1002059 1:3", "0x100200A 511:3"}},
    };
    for (const InputCase& c : cases)
    {
        UListView* view = MakeView(10, 10, 200, 90);
        for (const char* t : {"Apple", "abacus", "Abc", "banana", "Bob"})
            view->InsertItem(new UListItem(t), -1);
        RunCase(c, view);
        // Each script ends with a typed letter, so the timer must be running again, even in the
        // case where it fired in between.
        EXPECT_TRUE(view->GetTypeAheadTimer()->BeRegistered()) << c.name;
        delete view;
    }
}

TEST_F(ListViewInputTest, TheTypeAheadTimerIsAOneShotOfAHundredMilliseconds)
{
    UListView* view = MakeView(10, 10, 200, 90);
    for (const char* t : {"ab", "b"})
        view->InsertItem(new UListItem(t), -1);
    Key(view, 'a');
    EXPECT_EQ(view->GetTypeAheadPrefix(), "a");
    // Nine steps of 10 ms make 90 ms, just short of the limit. After each step the pending work is
    // run until none is left, so a timer that is due would really fire.
    for (int i = 0; i < 9; ++i)
    {
        m_Loop.Clock().Advance(10);
        while (UIntChecker::Execute())
        {
        }
    }
    Key(view, 'b');
    EXPECT_EQ(view->GetTypeAheadPrefix(), "ab") << "within 100 ms";
    // These 120 ms exceed the limit counted from either key, so the prefix is gone. The next "b"
    // starts a new one and finds row 1, whereas a kept prefix would have become "abb", which no
    // row matches.
    for (int i = 0; i < 12; ++i)
    {
        m_Loop.Clock().Advance(10);
        while (UIntChecker::Execute())
        {
        }
    }
    Key(view, 'b');
    EXPECT_EQ(view->GetTypeAheadPrefix(), "b") << "the timer ended the prefix";
    EXPECT_EQ(Index(view, view->GetCurItem()), 1);
}

TEST_F(ListViewInputTest, TheRotaryEncoder)
{
    // Without a highlight the first step goes to the first shown row and the rest count on from
    // there: four steps give row 0 and then 3, with one mail each. Another 40 steps stop at row 9
    // and send a single mail. Turning moves only the highlight; the switch makes that row current
    // and sets the anchor.
    const InputCase cases[] = {
        {"a first step highlights the first shown row", UListView::SINGLE_SELECT,
         {Encoder(WidgetMessages::EncoderRotation(2, 1))}, {}, -1, -1, {"0x1002049 0:0"}},
        {"steps forward and back", UListView::SINGLE_SELECT,
         {Encoder(WidgetMessages::EncoderRotation(2, 1)), Encoder(WidgetMessages::EncoderRotation(2, 3)),
          Encoder(WidgetMessages::EncoderRotation(3, 10))},
         {}, -1, -1, {"0x1002049 0:0", "0x1002049 0:3", "0x1002049 0:0"}},
        {"not beyond the last row", UListView::SINGLE_SELECT,
         {Encoder(WidgetMessages::EncoderRotation(2, 4)), Encoder(WidgetMessages::EncoderRotation(2, 40))}, {}, -1,
         -1, {"0x1002049 0:0", "0x1002049 0:3", "0x1002049 0:9"}},
        {"the switch chooses the highlighted row", UListView::SINGLE_SELECT,
         {Encoder(WidgetMessages::EncoderRotation(2, 3)), Encoder(WidgetMessages::EncoderSwitch()),
          Encoder(WidgetMessages::EncoderConfirm())},
         {2}, 2, 2, {"0x1002049 0:0", "0x1002049 0:2", "0x100200A 767:2", "0x100202B 0:2"}},
        {"the switch toggles in multiple mode", UListView::MULTI_SELECT,
         {Encoder(WidgetMessages::EncoderRotation(2, 1)), Encoder(WidgetMessages::EncoderSwitch()),
          Encoder(WidgetMessages::EncoderSwitch())},
         {}, 0, 0, {"0x1002049 0:0", "0x100200A 767:0", "0x100200A 767:0"}},
        {"confirm without a current row says nothing", UListView::SINGLE_SELECT,
         {Encoder(WidgetMessages::EncoderRotation(2, 1)), Encoder(WidgetMessages::EncoderConfirm())}, {}, -1, -1,
         {"0x1002049 0:0"}},
    };
    for (const InputCase& c : cases)
    {
        UListView* view = TenRows(c.mode);
        RunCase(c, view);
        delete view;
    }
    UListView* view = TenRows(UListView::SINGLE_SELECT);
    ScopedAssertRecorder asserts;
    // Direction 5 is neither forward (2) nor back (3). It is reported, and after its two steps the
    // highlight is on row 0 and not on row 1.
    UMessage sideways = WidgetMessages::EncoderRotation(5, 2);
    view->HandleMessage(&sideways);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    EXPECT_EQ(Index(view, view->GetCurHeightLightItem()), 0);
}

TEST_F(ListViewInputTest, TheEncoderIsCapturedWithTheFocus)
{
    UListView* view = TenRows(UListView::SINGLE_SELECT);
    view->SetSelected(3, true);
    EXPECT_EQ(view->GetEncoderApplicant(), nullptr);
    view->ReceiveFocus(0);
    ASSERT_NE(view->GetEncoderApplicant(), nullptr);
    EXPECT_EQ(Index(view, view->GetCurItem()), 3) << "the first selected row becomes current";
    // The first view gives up the focus before the second one receives it.
    view->LoseFocus();
    UListView* other = TenRows(UListView::SINGLE_SELECT);
    other->SetRotationEnable(false);
    // With nothing selected, the current row comes from the scroll position, so the start is set
    // to 2 to tell it apart from row 0.
    other->SetStartingNumDirectly(2);
    other->ReceiveFocus(0);
    EXPECT_EQ(other->GetEncoderApplicant(), nullptr);
    EXPECT_EQ(Index(other, other->GetCurItem()), 2) << "else the first shown row";
}

TEST_F(ListViewInputTest, HoverHighlightsAndTips)
{
    UListView* view = TenRows(UListView::SINGLE_SELECT);
    view->GetItem(3)->SetTip("third");
    Mail();
    short x = 0, y = 0;
    RowCentre(view, 3, x, y);
    MoveTo(view, x, y);
    EXPECT_EQ(Index(view, view->GetCurHeightLightItem()), 3);
    EXPECT_EQ(Index(view, view->GetMouseHabitatItem()), 3);
    EXPECT_STREQ(view->TipText(), "third");
    MoveTo(view, x, y);
    EXPECT_EQ(Mail(), (std::vector<std::string>{"0x1002049 0:3"})) << "a repeated point moves nothing";
    RowCentre(view, 1, x, y);
    MoveTo(view, x, y);
    // Row 1 has no tip of its own, so the row's text takes its place.
    EXPECT_STREQ(view->TipText(), "r1");
    // At y = 5 the point is above the view, which begins at 10. Highlight, mouse row and tip are
    // all cleared, and the highlight mail carries -1.
    MoveTo(view, 50, 5);
    EXPECT_EQ(view->GetCurHeightLightItem(), nullptr);
    EXPECT_EQ(view->GetMouseHabitatItem(), nullptr);
    EXPECT_STREQ(view->TipText(), "");
    EXPECT_EQ(Mail(), (std::vector<std::string>{"0x1002049 0:1", "0x1002049 0:-1"}));
    // The point is still the centre of row 1, so entering the view there highlights that row
    // without a further move.
    UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, x, y);
    view->OnMouseIn(&in);
    EXPECT_EQ(Index(view, view->GetCurHeightLightItem()), 1);
    view->OnMouseOut();
    EXPECT_EQ(view->GetCurHeightLightItem(), nullptr);
    // The widget's own entering and leaving mail come first.
    EXPECT_EQ(Mail(), (std::vector<std::string>{"0x1002008 0:" + std::to_string(MakeMouseLParam(x, y)),
                                                "0x1002049 0:1", "0x1002009 0:0", "0x1002049 0:-1"}));
    // Disabled rows take no highlight.
    view->SetDisabled(3, true);
    RowCentre(view, 2, x, y);
    MoveTo(view, x, y);
    RowCentre(view, 3, x, y);
    MoveTo(view, x, y);
    // Moving onto the disabled row 3 does not clear the highlight either: it stays on row 2, the
    // last enabled row.
    EXPECT_EQ(Index(view, view->GetCurHeightLightItem()), 2);
}

TEST_F(ListViewInputTest, AChoiceIsLoggedMaskedWhenAsked)
{
    // Declared before the access object, which holds its address, so the vector is destroyed after
    // it.
    std::vector<std::string> logged;
    UGuiLoggerTestAccess access(&logged);
    UListView* view = TenRows(UListView::SINGLE_SELECT);
    PressRow(view, 2);
    view->SetNeedHideLog(true);
    PressRow(view, 3);
    // The mask has six stars although the text "r3" has two characters, so its length does not
    // show the text's length.
    EXPECT_EQ(logged, (std::vector<std::string>{"[List Select:r2]", "[List Select:******]"}));
}

TEST_F(ListViewInputTest, RowsAskedForByPointerAnswerTheirIndex)
{
    UListView* view = TenRows(UListView::SINGLE_SELECT);
    // Set up before the question is asked, because it has to be listening for the id when the
    // answer goes out.
    PublishRecorder published({0x10020A3});
    Mail();
    UMessage ask = WidgetMessages::Make(UListView::MSG_ASK_ROW, 0,
                                        static_cast<long long>(reinterpret_cast<intptr_t>(view->GetItem(6))));
    view->HandleSyncMessage(&ask);
    // This row belongs to no view. The question about it gets no answer at all, not even an index
    // of -1, so only the mail for row 6 arrives.
    UListItem stranger("x");
    UMessage other = WidgetMessages::Make(UListView::MSG_ASK_ROW, 0,
                                          static_cast<long long>(reinterpret_cast<intptr_t>(&stranger)));
    view->HandleSyncMessage(&other);
    EXPECT_EQ(Mail(), (std::vector<std::string>{"0x10020A3 6:0"}));
    EXPECT_TRUE(published.m_Received.empty()) << "the answer is mail, not published";
}
