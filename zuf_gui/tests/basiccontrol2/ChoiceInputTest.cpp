// Check boxes, radio buttons, group boxes and button group boxes driven as a
// person would: clicks, keys, arrows and Tab; the selection numbers that
// follow the focus indexes, and the visitors that select and ask.

#include "UButtonGroupBox.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UGroupBox.h"
#include "URadioButton.h"
#include "URadioButtonSelectedVisitor.h"
#include "URadioButtonSelectionStateVisitor.h"
#include "URadioButtonUnselectedVisitor.h"
#include "USelectableButton.h"
#include "USelectableButtonSelectedVisitor.h"
#include "USelectableButtonSelectionStateVisitor.h"
#include "USelectableButtonUnselectedVisitor.h"

#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The toggle and the two selection ids are read through Mail(), which delivers waiting mail first.
// The mouse-move and Tab ids are read straight from the owner's events, with no delivery needed,
// and the capture id is what a test passes to ReceiveFocus.
constexpr int kCitToggled = 0x1002001;
constexpr int kCitMouseMoved = 0x1002006;
constexpr int kCitGroupSel = 0x1002002;
constexpr int kCitButtonGroupSel = 0x1002098;
constexpr int kCitTab = 0x100201D;
constexpr int kCitShiftTab = 0x100201E;
constexpr int kCitCapture = 0x100201F;
constexpr unsigned kCitKeyTab = 9;
constexpr unsigned kCitKeyUp = 144;
constexpr unsigned kCitKeyDown = 145;

class CitTest : public MainTaskTest
{
protected:
    // The screen must be made before the owner, which takes it as its parent.
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_Owner = NewOwner();
    }
    // The screen takes the owner and all the controls below it along, so it must go while the base
    // fixture is still up. m_Owner is a plain pointer and dangles from here on.
    void TearDown() override
    {
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }
    // A shown, focusable parent on the screen (owned by the screen).
    RecordingParentWidget* NewOwner()
    {
        auto* owner = new RecordingParentWidget(m_pScreen.get(), 0, 0, 0, 400, 300);
        owner->InitFocus();
        owner->Show();
        return owner;
    }

    // The mail of one id that reached the owner, after delivery.
    std::vector<RecordingParentWidget::Event> Mail(int id)
    {
        // Posted mail is not among the events until it is delivered, so without this call a test
        // would see none.
        m_Owner->DeliverMail();
        std::vector<RecordingParentWidget::Event> out;
        for (const auto& e : m_Owner->EventsOf(id))
        {
            // An id can also be recorded as another kind of event, so the kind is checked and
            // nothing but mail is counted.
            if (e.kind == RecordingParentWidget::Mail)
                out.push_back(e);
        }
        return out;
    }
    static void Click(UWidget& widget)
    {
        // The widget's own corner is used as the point, so the click lies inside it wherever it
        // stands. The release is a copy of the press; the direct call to MouseLBUp is what makes
        // it one.
        UMessage down = WidgetMessages::Mouse(0x1001035, widget.GetPosi()->GetX(), widget.GetPosi()->GetY());
        widget.MouseLBDown(&down);
        UMessage up = down;
        widget.MouseLBUp(&up);
    }
    static void Press(UWidget& widget, unsigned key)
    {
        // The key goes straight to the given widget. A test that passes a group box thus leaves it
        // to the box to deal with its focused child.
        UMessage msg = WidgetMessages::Key(key);
        widget.ProcessCharMsg(&msg);
    }
    // A group box of radio buttons with these focus indexes (-1: none).
    UGroupBox* RadioBox(const std::vector<int>& indexes, std::vector<URadioButton*>& radios)
    {
        auto* box = new UGroupBox(m_Owner, 5, 10, 10, 300, 200);
        box->Show();
        // The buttons stand 25 apart, at y 20, 45 and 70, and their ids follow from that: 120, 145
        // and 170, so no two are the same.
        short y = 20;
        for (int index : indexes)
        {
            auto* radio = new URadioButton(box, 100 + y, 20, y, 100, 20);
            // A button with a negative index gets no focus at all. It still counts as a radio
            // button of the box but has no selection number.
            if (index >= 0)
            {
                radio->InitFocus();
                radio->SetFocusIndex(index);
            }
            radio->Show();
            // The buttons are stored in the order of creation, so radios[i] is the one made with
            // indexes[i], whatever its selection number is.
            radios.push_back(radio);
            // The sum is an int in C++, so it is cast back to short explicitly.
            y = static_cast<short>(y + 25);
        }
        return box;
    }
    // Messages carry the sender as a number in lParam; this gives the value to compare it with.
    static long long Self(const void* p) { return reinterpret_cast<long long>(p); }

    // Declared before the screen, so it is built first and destroyed last, and clip rectangles are
    // available for the whole life of the widgets.
    ScopedClipRectPool m_Pool{8192};
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_Owner = nullptr;
};

// This fixture and the three after it add nothing to CitTest; they sort the tests into named
// groups.
class CitCheckBoxTest : public CitTest
{
};
class CitGroupBoxTest : public CitTest
{
};
class CitButtonGroupBoxTest : public CitTest
{
};
class CitVisitorTest : public CitTest
{
};
} // namespace

TEST_F(CitCheckBoxTest, AClickTogglesAndMailsOnce)
{
    auto* box = new UCheckBox(m_Owner, 3, 10, 10, 80, 20);
    UMessage up = WidgetMessages::Mouse(0x1001036, 12, 12);
    box->MouseLBUp(&up);
    EXPECT_FALSE(box->GetChecked()) << "a release without a press toggles nothing";
    EXPECT_TRUE(Mail(kCitToggled).empty());

    for (bool expected : {true, false})
    {
        // Without clearing, the second round would also count the mail of the first, and the check
        // for exactly one would fail.
        m_Owner->Clear();
        UMessage down = WidgetMessages::Mouse(0x1001035, 12, 12);
        box->MouseLBDown(&down);
        EXPECT_TRUE(box->IsSink());
        box->MouseLBUp(&up);
        EXPECT_FALSE(box->IsSink());
        EXPECT_EQ(box->GetChecked(), expected);
        const auto mail = Mail(kCitToggled);
        ASSERT_EQ(mail.size(), 1u);
        // The mail carries the state after the toggle, 1 and then 0, so the receiver need not ask
        // the box.
        EXPECT_EQ(mail[0].wParam, expected ? 1 : 0);
        EXPECT_EQ(mail[0].lParam, Self(box));
    }
}

TEST_F(CitCheckBoxTest, ADisabledBoxIgnoresTheReleaseAndStaysPressedUntilTheMouseLeaves)
{
    auto* box = new UCheckBox(m_Owner, 3, 10, 10, 80, 20);
    UMessage down = WidgetMessages::Mouse(0x1001035, 12, 12);
    box->MouseLBDown(&down);
    // The box is disabled between the press and the release, so it is already pressed when the
    // release arrives and is ignored. The release does not even lift it; OnMouseOut does.
    box->SetUsable(false);
    UMessage up = WidgetMessages::Mouse(0x1001036, 12, 12);
    box->MouseLBUp(&up);
    EXPECT_FALSE(box->GetChecked());
    EXPECT_TRUE(box->IsSink());
    EXPECT_TRUE(Mail(kCitToggled).empty());
    box->OnMouseOut();
    EXPECT_FALSE(box->IsSink());
}

TEST_F(CitCheckBoxTest, KeysToggleSetAndClear)
{
    auto* box = new UCheckBox(m_Owner, 3, 10, 10, 80, 20);
    box->InitFocus();
    // The keys are sent to a focused box; the assert below ends the test if the focus did not
    // arrive.
    box->ReceiveFocus(kCitCapture);
    ASSERT_NE(box->GetFocusState(), 0);
    // The box keeps its state from one case to the next, so the order matters. Space toggles
    // without mail. Plus and equals check the box and mail 1, even when it is checked already;
    // minus and underscore clear it and mail 0. The last key, a, changes nothing, so the box stays
    // checked from the equals before it.
    struct Case
    {
        unsigned key;
        bool checked;
        int mailWParam; // -1: no mail
    } const cases[] = {
        {' ', true, -1}, {' ', false, -1}, {'+', true, 1}, {'+', true, 1}, {'=', true, 1},
        {'-', false, 0}, {'_', false, 0},  {'=', true, 1}, {'a', true, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<char>(c.key));
        m_Owner->Clear();
        Press(*box, c.key);
        EXPECT_EQ(box->GetChecked(), c.checked);
        const auto mail = Mail(kCitToggled);
        if (c.mailWParam < 0)
        {
            EXPECT_TRUE(mail.empty());
        }
        else
        {
            ASSERT_EQ(mail.size(), 1u);
            EXPECT_EQ(mail[0].wParam, c.mailWParam);
        }
    }
}

TEST_F(CitCheckBoxTest, EveryMouseMoveAsksTheParent)
{
    auto* box = new UCheckBox(m_Owner, 3, 10, 10, 80, 20);
    UMessage move = WidgetMessages::Mouse(0x1001034, 12, 12);
    box->MouseMove(&move);
    // The second move is at the same point as the first and must still be passed on to the parent.
    box->MouseMove(&move);
    const auto asked = m_Owner->EventsOf(kCitMouseMoved);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].lParam, Self(box));
}

// The selection numbers follow the focus indexes, not the order of
// creation; clicking the selected button again mails nothing.
TEST_F(CitGroupBoxTest, ClicksSelectByFocusIndexOrder)
{
    std::vector<URadioButton*> radios;
    // Sorted, the indexes are 2, 5, 9, and the numbers count from 1. The first button made, with
    // index 5, is therefore number 2, the second is number 1 and the third is number 3.
    UGroupBox* box = RadioBox({5, 2, 9}, radios);
    EXPECT_EQ(box->GetCurSel(), -1);
    const int expected[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i)
    {
        m_Owner->Clear();
        Click(*radios[i]);
        EXPECT_TRUE(radios[i]->GetSelected());
        EXPECT_EQ(box->GetCurSel(), expected[i]);
        for (int j = 0; j < 3; ++j)
        {
            if (j != i)
            {
                EXPECT_FALSE(radios[j]->GetSelected()) << j;
            }
        }
        const auto mail = Mail(kCitGroupSel);
        ASSERT_EQ(mail.size(), 1u);
        EXPECT_EQ(mail[0].wParam, expected[i]);
        EXPECT_EQ(mail[0].lParam, Self(box));
    }
    m_Owner->Clear();
    Click(*radios[2]);
    EXPECT_TRUE(radios[2]->GetSelected());
    EXPECT_TRUE(Mail(kCitGroupSel).empty()) << "the selected button again";

    // Now a click on the selected button clears it, and unlike the ignored click before, this is
    // mailed, with -1 for no selection.
    box->SetRadioBtnCanbeCancel(true);
    Click(*radios[2]);
    EXPECT_FALSE(radios[2]->GetSelected());
    EXPECT_EQ(box->GetCurSel(), -1);
    const auto cancelled = Mail(kCitGroupSel);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].wParam, -1);
}

TEST_F(CitGroupBoxTest, SetCurSelSelectsQuietlyAndReportsNumbersOutOfRange)
{
    ScopedAssertRecorder asserts;
    std::vector<URadioButton*> radios;
    // Three buttons, but the sorted focus list is just 2, 5, so number 2 means the first button
    // made and a number 3 does not exist.
    UGroupBox* box = RadioBox({5, 2, -1}, radios);
    box->SetCurSel(2);
    EXPECT_TRUE(radios[0]->GetSelected()) << "the second focus index, 5";
    EXPECT_EQ(box->GetCurSel(), 2);
    // Selecting the same number again must not toggle the button off.
    box->SetCurSel(2);
    EXPECT_TRUE(radios[0]->GetSelected());
    // 0 clears the selection and is a valid argument, so nothing is reported; GetCurSel then
    // answers -1, not 0.
    box->SetCurSel(0);
    EXPECT_EQ(box->GetCurSel(), -1);
    EXPECT_FALSE(radios[0]->GetSelected());
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_TRUE(Mail(kCitGroupSel).empty()) << "no mail from SetCurSel";

    // Three radio buttons, but only two with a focus index.
    box->SetCurSel(3);
    // 3 is within the number of radio buttons but beyond the two that have a focus index, so it is
    // the second limit that reports it.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"sel<=(int)mRadioBtnChildFocusIndexList.size()"});
    box->SetCurSel(4);
    // 4 exceeds both limits, yet adds a single report, the one about the number of radio buttons.
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Reported()[1], "sel <= GetRadioBtnNum()");
    for (URadioButton* radio : radios)
    {
        EXPECT_FALSE(radio->GetSelected());
    }
    // GetItem(2) answers the second button made, whereas SetCurSel(2) chose the first one, so the
    // two numbers must not be mixed.
    EXPECT_EQ(box->GetItem(2), radios[1]);
    EXPECT_EQ(box->GetItem(7), nullptr);
    EXPECT_EQ(box->GetRadioBtnNum(), 3);
}

TEST_F(CitGroupBoxTest, ArrowsMoveTheSelectionOnlyWhenThereIsOne)
{
    std::vector<URadioButton*> radios;
    UGroupBox* box = RadioBox({0, 1, 2}, radios);
    box->SetFocusIndex(0);
    // Selecting the first button and then clearing the selection leaves the box with the focus on
    // that button and nothing selected, which the first arrow key below needs.
    box->SetCurSel(1);
    box->SetCurSel(0);
    box->ReceiveFocus(kCitCapture);
    ASSERT_TRUE(box->IsFocusActive());
    ASSERT_EQ(box->GetFocus(), radios[0]);
    m_Owner->Clear();
    Press(*box, kCitKeyDown);
    EXPECT_EQ(box->GetFocus(), radios[1]) << "the focus moves";
    EXPECT_EQ(box->GetCurSel(), -1) << "with nothing selected, only the focus";
    EXPECT_TRUE(Mail(kCitGroupSel).empty());

    // Now there is a selection to move. The arrow takes both the focus and the selection from
    // number 2 to number 3, and unlike SetCurSel itself the move is mailed.
    box->SetCurSel(2);
    m_Owner->Clear();
    Press(*box, kCitKeyDown);
    EXPECT_EQ(box->GetFocus(), radios[2]);
    EXPECT_EQ(box->GetCurSel(), 3);
    auto mail = Mail(kCitGroupSel);
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].wParam, 3);

    m_Owner->Clear();
    Press(*box, kCitKeyUp);
    EXPECT_EQ(box->GetFocus(), radios[1]);
    EXPECT_EQ(box->GetCurSel(), 2);
    mail = Mail(kCitGroupSel);
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].wParam, 2);
}

// A box of radio buttons alone is one Tab stop; with another control that
// takes the focus, Tab walks through the box.
TEST_F(CitGroupBoxTest, TabLeavesARadioBoxAtOnceAndWalksAMixedBox)
{
    for (bool mixed : {false, true})
    {
        SCOPED_TRACE(mixed ? "mixed" : "radio buttons only");
        // Each round gets an owner of its own, so the focus and the events of the first round
        // cannot reach the second.
        m_Owner = NewOwner();
        std::vector<URadioButton*> radios;
        UGroupBox* box = RadioBox({0, 1}, radios);
        box->SetFocusIndex(0);
        UCheckBox* check = nullptr;
        if (mixed)
        {
            check = new UCheckBox(box, 50, 20, 100, 100, 20);
            check->InitFocus();
            // Index 2 puts the check box after the two radio buttons in the Tab order.
            check->SetFocusIndex(2);
            check->Show();
        }
        box->SetCurSel(1);
        box->ReceiveFocus(kCitCapture);
        ASSERT_EQ(box->GetFocus(), radios[0]);
        ASSERT_TRUE(radios[0]->IsFocusActive());
        m_Owner->Clear();
        Press(*box, kCitKeyTab);
        if (mixed)
        {
            // The box uses up the key itself: the focus goes from the first button to the second,
            // and the owner is not asked to move on.
            EXPECT_EQ(box->GetFocus(), radios[1]);
            EXPECT_TRUE(m_Owner->EventsOf(kCitTab).empty());
            EXPECT_EQ(box->GetCurSel(), 1) << "Tab moves no selection";
        }
        else
        {
            // The second radio button is still ahead in the order, but the box skips it and passes
            // the Tab to its owner.
            EXPECT_EQ(m_Owner->EventsOf(kCitTab).size(), 1u) << "the focus goes on out of the box";
        }
        m_Owner->Clear();
        UMessage shiftTab = WidgetMessages::Key(kCitKeyTab, WidgetMessages::kShift);
        box->ProcessCharMsg(&shiftTab);
        if (mixed)
        {
            EXPECT_EQ(box->GetFocus(), radios[0]);
            EXPECT_TRUE(m_Owner->EventsOf(kCitShiftTab).empty());
        }
        else
        {
            // Backwards the rule is the same: a box with nothing but radio buttons hands the key
            // on at once.
            EXPECT_EQ(m_Owner->EventsOf(kCitShiftTab).size(), 1u);
        }
    }
}

TEST_F(CitButtonGroupBoxTest, ReleasesOfSelectableButtonsSelectAndOthersAreIgnored)
{
    ScopedAssertRecorder asserts;
    auto* box = new UButtonGroupBox(m_Owner, 5, 10, 10, 300, 200);
    auto* first = new USelectableButton(box, 11, 10, 20, 60, 20);
    auto* second = new USelectableButton(box, 12, 80, 20, 60, 20);
    auto* other = new UWidget(box, 13, 150, 20, 60, 20);
    // A braced list needs one element type, so the two selectable buttons are cast to the base
    // pointer; the third is one already.
    for (UWidget* child : {static_cast<UWidget*>(first), static_cast<UWidget*>(second), other})
        child->InitFocus();
    // Sorted, the indexes are 1, 2, 4, so second is number 1, other is number 2 and first is
    // number 3. The plain widget takes up a number although it can never be selected by a release.
    first->SetFocusIndex(4);
    second->SetFocusIndex(1);
    other->SetFocusIndex(2);
    EXPECT_EQ(box->GetBtnNum(), 3);

    // Sends the request that the box gets for a released child. The box learns from lParam which
    // child it was.
    auto release = [&](UWidget* child) { child->RequestToParent(0x1002053, 0, Self(child)); };
    release(first);
    EXPECT_TRUE(first->GetSelected());
    EXPECT_EQ(box->GetCurSel(), 3) << "numbered among every child with a focus index";
    auto mail = Mail(kCitButtonGroupSel);
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].wParam, 3);
    EXPECT_EQ(mail[0].lParam, Self(box));

    m_Owner->Clear();
    release(other);
    EXPECT_TRUE(first->GetSelected()) << "another child's release changes nothing";
    release(first);
    EXPECT_TRUE(first->GetSelected()) << "one must stay selected";
    EXPECT_TRUE(Mail(kCitButtonGroupSel).empty());

    // Without the rule that one must stay selected, the same release that was ignored above now
    // clears the button.
    box->SetMustSelectOne(false);
    release(first);
    EXPECT_FALSE(first->GetSelected());
    EXPECT_EQ(box->GetCurSel(), -1);
    EXPECT_TRUE(Mail(kCitButtonGroupSel).empty()) << "none selected, no mail";

    EXPECT_EQ(asserts.Count(), 0u);
    // A request with a zero lParam names no child. The box reports it instead of following a null
    // pointer.
    UChildMessage empty{12, 0x1002053, 0, 0, 0};
    box->HandleChildRequest(&empty);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_sel"});

    box->SetCurSel(1);
    EXPECT_TRUE(second->GetSelected());
    EXPECT_EQ(box->GetCurSel(), 1);
    EXPECT_EQ(second->GetWidgetState(), UWidget::STATE_SELECTED);
    // The button is still selected, but a disabled button shows as disabled first.
    second->SetUsable(false);
    EXPECT_EQ(second->GetWidgetState(), UWidget::STATE_DISABLE);
    // 0 clears the selection, and does so even though the selected button is disabled.
    box->SetCurSel(0);
    EXPECT_FALSE(second->GetSelected());
}

TEST_F(CitVisitorTest, VisitorsSelectUnselectAndReadOnlyTheirKind)
{
    auto* radio = new URadioButton(m_Owner, 1, 0, 0, 80, 20);
    auto* button = new USelectableButton(m_Owner, 2, 0, 30, 80, 20);
    UWidget* both[] = {radio, button};

    URadioButtonSelectedVisitor radioOn;
    USelectableButtonSelectedVisitor buttonOn;
    URadioButtonSelectionStateVisitor radioState;
    USelectableButtonSelectionStateVisitor buttonState;
    // Both widgets accept the same visitor; the one of the other kind must come out unchanged.
    for (UWidget* w : both)
        w->Accept(radioOn);
    EXPECT_TRUE(radio->GetSelected());
    EXPECT_FALSE(button->GetSelected());
    for (UWidget* w : both)
        w->Accept(buttonOn);
    EXPECT_TRUE(button->GetSelected());
    // A state visitor holds the answer of its visit, so Accept has to come before GetSelected.
    radio->Accept(radioState);
    button->Accept(buttonState);
    EXPECT_TRUE(radioState.GetSelected());
    EXPECT_TRUE(buttonState.GetSelected());

    URadioButtonUnselectedVisitor radioOff;
    USelectableButtonUnselectedVisitor buttonOff;
    radio->Accept(radioOff);
    EXPECT_FALSE(radio->GetSelected());
    EXPECT_TRUE(button->GetSelected());
    button->Accept(buttonOff);
    EXPECT_FALSE(button->GetSelected());
    // The same two state visitors are used again after answering true, so each visit must
    // overwrite the earlier answer.
    radio->Accept(radioState);
    button->Accept(buttonState);
    EXPECT_FALSE(radioState.GetSelected());
    EXPECT_FALSE(buttonState.GetSelected());

    ScopedAssertRecorder asserts;
    // Called directly, since no widget would pass null through Accept. The null is reported by
    // name and the call returns.
    radioState.VisitURadioButton(nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_radio"});
}
