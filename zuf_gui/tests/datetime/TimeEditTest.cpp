// The time editor: its fields in the five formats, every second of the day
// against Python's strftime, stepping by buttons, keys of the encoder and
// calls, following the system clock, and changing the format.

#include "DateTimeTestSupport.h"
#include "RecordingParentTest.h"
#include "ScopedLayoutKeys.h"
#include "UChildMessage.h"
#include "UDate.h"
#include "UEditTextField.h"
#include "UTime.h"
#include "UTimeEditCtrl.h"
#include "UTimeEditText.h"
#include "UTimeEditTextSever.h"

#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Opens the editor's stepping and format change to the tests.
class TimeEditProbe : public UTimeEditCtrl
{
public:
    using UTimeEditCtrl::UTimeEditCtrl;
    using UTimeEditCtrl::ChangeTimeFormat;
    using UTimeEditCtrl::ModifyAMPM;
    using UTimeEditCtrl::ModifyTime;
    using UTimeEditCtrl::OnRotation;
    using UTimeEditCtrl::SetTime;

    std::string Shown() const { return GetTimeEditText()->GetRowText(); }
    int IndexOf(const UEditTextField* field) const { return GetTimeEditText()->GetFieldIndex(field); }
    UTimeEditTextSever* Server() const { return GetTimeEditText()->GetServer(); }
};

// Milliseconds since midnight, the unit the clock and UTime take here: 10:00:00 gives 10 * 60 * 60
// * 1000 = 36000000. The last second of the day, 86399000, still fits an int.
int Ms(int h, int m, int s)
{
    return ((h * 60 + m) * 60 + s) * 1000;
}
} // namespace

// Each test starts with the clock standing at 18 December 2026, 10:00:00, and it moves only when
// the test moves it, so the texts an editor takes from it are known beforehand.
class TimeEditTest : public RecordingParentTest
{
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // Set before a test makes its first editor, because a new editor takes its time from the
        // clock.
        m_pClock = std::make_unique<DateSource>(UDate(2026, 12, 18).GetJulian(), Ms(10, 0, 0));
    }
    void TearDown() override
    {
        m_pClock.reset();
        RecordingParentTest::TearDown();
    }
    TimeEditProbe* Make(int format)
    {
        return new TimeEditProbe(m_pParent.get(), 0, 20, 10, 150, 30, format, false);
    }
    // Delivers the waiting mail and then empties the record, so the next call returns only what
    // came in between.
    std::vector<int> ParentMail()
    {
        m_pParent->DeliverMail();
        std::vector<int> ids = m_pParent->Ids(RecordingParentWidget::Mail);
        m_pParent->Clear();
        return ids;
    }
    // Tells the editor that the system time has moved on. A test sets the new time on m_pClock
    // first; the message itself does not carry it.
    static void Publish(UTimeEditCtrl* ctrl)
    {
        UMessage tick{};
        tick.Message = UTimeEditCtrl::MSG_SYSTEM_TIME;
        tick.WParam = 25;
        ctrl->HandleSyncMessage(&tick);
    }

    ScopedClipRectPool m_Pool{8192};
    ScopedLayoutKeys m_Layout;
    ScopedAssertRecorder m_Asserts;
    // A pointer, so that the clock can be made after the base SetUp and released before the base
    // TearDown.
    std::unique_ptr<DateSource> m_pClock;
};

TEST_F(TimeEditTest, TheEditorStartsAtTheClockInItsFormat)
{
    // At this hour formats 1 and 3 give the same text, and so do 2 and 4. Format 9 lies outside 0
    // to 4: it is reported by one assertion and the editor falls back to format 0.
    const struct
    {
        int format;
        const char* shown;
    } cases[] = {{0, "10:00:00"}, {1, "AM 10:00:00"}, {2, "10:00:00 AM"}, {3, "AM 10:00:00"},
                 {4, "10:00:00 AM"}, {9, "10:00:00"}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.format);
        m_Asserts.Clear();
        TimeEditProbe* t = Make(k.format);
        EXPECT_EQ(t->GetType(), 69);
        EXPECT_EQ(t->Shown(), k.shown);
        EXPECT_EQ(t->GetTimeFormat(), k.format == 9 ? 0 : k.format);
        EXPECT_EQ(t->GetTimeEditText()->GetId(), UTimeEditCtrl::ID_TimeEdit);
        EXPECT_EQ(m_Asserts.Reported(), k.format == 9 ? std::vector<std::string>{"false"} : std::vector<std::string>{});
        // Taking the time from the clock does not count as an adjustment.
        EXPECT_FALSE(t->IsAdjustTime());
        // Children sit at the panel's origin.
        UPoint at;
        t->GetTimeEditText()->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), 0);
        EXPECT_EQ(at.GetY(), 0);
        delete t;
    }
}

// Every second of the day, written and read back, against Python.
TEST_F(TimeEditTest, EverySecondOfTheDayMatchesPythonsStrftime)
{
    std::string table;
    const std::vector<std::string> model{"python3", std::string(TEST_DATA_DIR) + "/datetime/time_text_model.py"};
    ASSERT_EQ(RunProgram(model, table), 0);
    // One editor for each format, stored at the index of its format number, so that a table line
    // can pick its editor directly.
    std::vector<TimeEditProbe*> editors;
    for (int f = 0; f <= 4; ++f)
        editors.push_back(Make(f));
    std::istringstream lines(table);
    int format = 0;
    int second = 0;
    std::string shown;
    int count = 0;
    while (lines >> format >> second >> shown)
    {
        // The table writes a blank as an underscore, because >> ends a word at a blank:
        // "AM_10:00:00" becomes "AM 10:00:00" again.
        std::replace(shown.begin(), shown.end(), '_', ' ');
        TimeEditProbe* t = editors[static_cast<size_t>(format)];
        t->SetTime(UTime(second * 1000));
        ASSERT_EQ(t->Shown(), shown) << format << " " << second;
        // Reading back catches a lost half of the day: second 43200 shows as "12:00:00 PM" in
        // format 2 and has to return 43200000, not 0.
        UTime back;
        ASSERT_TRUE(t->GetTime(back));
        ASSERT_EQ(back.GetMSecond(), second * 1000) << shown;
        ++count;
    }
    // 432000 lines. Without this count an empty or shortened table would pass, as the loop would
    // simply end early.
    EXPECT_EQ(count, 5 * 86400);
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(TimeEditTest, SteppingWrapsAndMovesAcrossNoon)
{
    TimeEditProbe* t = Make(2);
    t->SetTime(0, 5, 9);
    EXPECT_EQ(t->Shown(), "12:05:09 AM");
    // ModifyTime takes an index that counts the separators too, so the index is looked up from the
    // field instead of being written down.
    const int hour = t->IndexOf(t->Server()->GetHourField());
    // Hour 0 less one wraps to 23, which turns AM into PM in the text.
    t->ModifyTime(hour, -1);
    EXPECT_EQ(t->Shown(), "11:05:09 PM");
    EXPECT_EQ(t->GetHour(), 23);
    EXPECT_TRUE(t->IsAdjustTime());
    // A step leaves the two digits of the stepped field selected.
    EXPECT_EQ(t->Server()->GetHourField()->GetSelStart(), 0);
    EXPECT_EQ(t->Server()->GetHourField()->GetSelEnd(), 2);
    // 23 + 14 = 37, and 37 - 24 = 13, shown as 01 PM.
    t->ModifyTime(hour, 14);
    EXPECT_EQ(t->Shown(), "01:05:09 PM");

    TimeEditProbe* d = Make(0);
    d->SetTime(7, 59, 30);
    // 59 + 1 wraps to 0 within the field; nothing is carried, so the hour stays 7.
    d->ModifyTime(d->IndexOf(d->Server()->GetMinuteField()), 1);
    EXPECT_EQ(d->Shown(), "07:00:30");
    // 30 - 31 = -1 wraps to 59, again without borrowing from the minutes.
    d->ModifyTime(d->IndexOf(d->Server()->GetSecondField()), -31);
    EXPECT_EQ(d->Shown(), "07:00:59");
    // Separators, no field and no steps change nothing.
    d->ModifyTime(1, 1);
    d->ModifyTime(-1, 1);
    d->ModifyTime(0, 0);
    EXPECT_EQ(d->Shown(), "07:00:59");
    // An unreadable field steps from -1.
    d->Server()->GetMinuteField()->SetFieldText("MM");
    EXPECT_EQ(d->GetMinute(), -1);
    d->ModifyTime(d->IndexOf(d->Server()->GetMinuteField()), 1);
    EXPECT_EQ(d->GetMinute(), 0);

    // The AM/PM field turns by twelve hours on an odd count.
    t->SetTime(9, 0, 0);
    // Two turns of twelve hours cancel out, while three leave one: 9 + 12 = 21. A step on the
    // field through ModifyTime acts the same way and brings 21 back to 9.
    t->ModifyAMPM(2);
    EXPECT_EQ(t->GetHour(), 9);
    t->ModifyAMPM(3);
    EXPECT_EQ(t->GetHour(), 21);
    t->ModifyTime(t->IndexOf(t->Server()->GetAMPMField()), 1);
    EXPECT_EQ(t->Shown(), "09:00:00 AM");
}

TEST_F(TimeEditTest, ButtonsAndTheEncoderStepTheCurrentField)
{
    TimeEditProbe* t = Make(0);
    t->SetTime(10, 20, 30);
    UTimeEditText* text = t->GetTimeEditText();
    // With no current field, the first step has to choose one; it takes field 0, the hour.
    text->SetCurFieldIndex(-1);
    ASSERT_LT(text->GetCurFieldIndex(), 0);
    UChildMessage up{UTimeEditCtrl::ID_UpButton, 0x1002007, 0, 0, 0};
    t->HandleChildRequest(&up);
    EXPECT_EQ(text->GetCurFieldIndex(), 0);
    EXPECT_EQ(t->Shown(), "11:20:30");
    // Both buttons send the same code, so the direction comes from the child id alone.
    UChildMessage down{UTimeEditCtrl::ID_DownButton, 0x1002007, 0, 0, 0};
    t->HandleChildRequest(&down);
    t->HandleChildRequest(&down);
    EXPECT_EQ(t->Shown(), "09:20:30");

    // Index 2 is the minute, since the separator after the hour has index 1.
    text->SetCurFieldIndex(2);
    UMessage turn{};
    turn.Message = UTimeEditCtrl::MSG_ENCODER_ROTATION;
    // A WParam of 2 steps up and 3 steps down, LParam giving the count: 20 + 45 = 65 wraps to 5,
    // then 5 - 6 = -1 wraps to 59. A WParam of 4 changes nothing, though LParam still holds 6.
    turn.WParam = 2;
    turn.LParam = 45;
    t->HandleMessage(&turn);
    EXPECT_EQ(t->Shown(), "09:05:30");
    turn.WParam = 3;
    turn.LParam = 6;
    t->HandleMessage(&turn);
    EXPECT_EQ(t->Shown(), "09:59:30");
    turn.WParam = 4;
    t->HandleMessage(&turn);
    EXPECT_EQ(t->Shown(), "09:59:30");
}

TEST_F(TimeEditTest, TheClockIsFollowedWhileCloseAndUntilTheUserTypes)
{
    TimeEditProbe* t = Make(0);
    ASSERT_EQ(t->Shown(), "10:00:00");
    // The rows build on each other: each clock is compared with the time the row before left
    // shown. 10:39:59 is 29:59 away from 10:10:00 and is followed; 10:09:59 is exactly 30:00 away
    // from 10:39:59 and is not.
    const struct
    {
        int clock;
        const char* shown;
    } steps[] = {
        {Ms(10, 10, 0), "10:10:00"}, // ten minutes on: follows
        {Ms(12, 10, 0), "10:10:00"}, // two hours on: keeps its time
        {Ms(10, 39, 59), "10:39:59"}, // just inside half an hour
        {Ms(10, 9, 59), "10:39:59"},  // half an hour back: keeps
    };
    for (const auto& s : steps)
    {
        m_pClock->SetMilliseconds(s.clock);
        Publish(t);
        EXPECT_EQ(t->Shown(), s.shown);
    }
    // The same time a day apart, as across midnight: follows.
    t->SetTime(23, 59, 59);
    // Taken as plain numbers the two times are 86399 seconds apart, but round midnight only one
    // second.
    m_pClock->SetMilliseconds(Ms(0, 0, 0));
    Publish(t);
    EXPECT_EQ(t->Shown(), "00:00:00");

    UChildMessage typed{UTimeEditCtrl::ID_TimeEdit, UTimeEditCtrl::MAIL_TIME_CHANGED, 0, 0, 0};
    t->HandleChildMessage(&typed);
    EXPECT_TRUE(t->IsAdjustTime());
    EXPECT_EQ(ParentMail(), std::vector<int>{UTimeEditCtrl::MAIL_TIME_CHANGED});
    // Five seconds are well within the half hour, so it is only the adjusted state that holds the
    // editor back here.
    m_pClock->SetMilliseconds(Ms(0, 0, 5));
    Publish(t);
    EXPECT_EQ(t->Shown(), "00:00:00");

    // Leaving a rejected text brings the clock back and follows again.
    UChildMessage kept{UTimeEditCtrl::ID_TimeEdit, 0x1002010, 0, 1, 0};
    // The fourth value tells whether the text was accepted. With 1 the editor keeps its time; with
    // 0 it reads the clock at once, without waiting for the next system time message.
    t->HandleChildRequest(&kept);
    EXPECT_EQ(t->Shown(), "00:00:00");
    UChildMessage rejected{UTimeEditCtrl::ID_TimeEdit, 0x1002010, 0, 0, 0};
    t->HandleChildRequest(&rejected);
    EXPECT_EQ(t->Shown(), "00:00:05");
    EXPECT_FALSE(t->IsAdjustTime());
}

TEST_F(TimeEditTest, ANewFormatKeepsTheTime)
{
    TimeEditProbe* t = Make(0);
    t->SetTime(14, 30, 0);
    t->ChangeTimeFormat(ULocale::T12HOURS_FORMAT_AHEAD);
    EXPECT_EQ(t->Shown(), "PM 02:30:00");
    UMessage change{};
    change.Message = UTimeEditCtrl::MSG_TIME_FORMAT_CHANGED;
    change.LParam = ULocale::T24HOURS_FORMAT;
    t->HandleSyncMessage(&change);
    EXPECT_EQ(t->Shown(), "14:30:00");
    // A field that cannot be read counts as 0 in the new text. An unreadable hour loses its PM as
    // well, so the last change gives 00:30:00 and not 12:30:00.
    t->Server()->GetSecondField()->SetFieldText("SS");
    t->ChangeTimeFormat(ULocale::T12HOURS_FORMAT_BEHIND);
    EXPECT_EQ(t->Shown(), "02:30:00 PM");
    t->Server()->GetHourField()->SetFieldText("HH");
    t->ChangeTimeFormat(ULocale::T24HOURS_FORMAT);
    EXPECT_EQ(t->Shown(), "00:30:00");
}

TEST_F(TimeEditTest, ValuesTheFieldsCannotHoldAreRefused)
{
    TimeEditProbe* t = Make(0);
    t->SetTime(10, 20, 30);
    // 100 and 123 have three digits and -1 is negative, so none fits a two-digit field. Each is
    // reported once and leaves the old text standing.
    const struct
    {
        void (UTimeEditCtrl::*set)(int);
        int value;
    } cases[] = {{&UTimeEditCtrl::SetHour, 100}, {&UTimeEditCtrl::SetMinute, -1}, {&UTimeEditCtrl::SetSecond, 123}};
    for (const auto& k : cases)
    {
        m_Asserts.Clear();
        (t->*k.set)(k.value);
        EXPECT_EQ(t->Shown(), "10:20:30");
        EXPECT_EQ(m_Asserts.Count(), 1u);
    }
    // Two digits that are no time read as missing.
    t->SetMinute(75);
    EXPECT_EQ(t->GetMinute(), -1);
    short h = 0;
    short m = 0;
    short s = 0;
    // One missing field is enough to make the whole time unreadable.
    EXPECT_FALSE(t->GetTime(h, m, s));
    EXPECT_FALSE(t->GetTimeEditText()->IsValid());
    TimeEditProbe* twelve = Make(2);
    m_Asserts.Clear();
    // 24 has two digits, but a twelve-hour editor has to turn the hour into a half of the day and
    // refuses it. 12 is accepted and means noon.
    twelve->SetHour(24);
    EXPECT_EQ(twelve->Shown(), "10:00:00 AM");
    EXPECT_EQ(m_Asserts.Count(), 1u);
    twelve->SetHour(12);
    EXPECT_EQ(twelve->Shown(), "12:00:00 PM");
    EXPECT_TRUE(twelve->GetTimeEditText()->IsValid());
}
