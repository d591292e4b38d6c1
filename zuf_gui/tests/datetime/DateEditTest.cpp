// The date editor: its field orders, writing and reading years, months and
// days, six formats of random dates against Python's datetime, the warning
// on an impossible date, following the system date, the pop-up calendar's
// mail and Persian dates against ICU.

#include "DateTimeTestSupport.h"
#include "PersianPeer.h"
#include "RecordingParentTest.h"
#include "ScopedLayoutKeys.h"
#include "UButtonWithPtn.h"
#include "UCalendar.h"
#include "UChildMessage.h"
#include "UDate.h"
#include "UDateEditCtrl.h"
#include "UDateEditText.h"
#include "UDateEditTextServer.h"
#include "UDateTime.h"
#include "UEditTextField.h"

#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// The mail number a button's click arrives with in these tests. They hand it straight to the
// owner's HandleChildMessage instead of driving a real button.
constexpr int kDateEditMailClicked = 0x1002004;

// Year in the bits from 16 up, month in bits 8 to 15, day in the low byte, the form the control's
// GetDate(int&) returns. 7 March 2026 gives 2026 * 65536 + 3 * 256 + 7 = 132776711.
int PackDate(int y, int m, int d)
{
    return y * 65536 + m * 256 + d;
}

// Joins what GetDate reports, unpadded, so a part the editor can't read shows up as -1 in the
// string. The zeros the parts start from differ from -1, so an untouched argument can't pass for
// an unreadable one.
std::string Parts(const UDateEditText& text)
{
    int y = 0;
    int m = 0;
    int d = 0;
    text.GetDate(y, m, d);
    return std::to_string(y) + "," + std::to_string(m) + "," + std::to_string(d);
}
} // namespace

// Fixture with a fixed "today". The scoped members are built before SetUp and outlive TearDown,
// while the date source is held by pointer because it may exist only between the base class's
// SetUp and TearDown.
class DateEditTest : public RecordingParentTest
{
protected:
    // The control is created as a child of m_pParent and no test deletes it, so the raw pointer is
    // only borrowed by the caller. Make again within a test adds a second control to the same
    // parent.
    UDateEditCtrl* Make(UCalendarType type = CALENDAR_DOB)
    {
        return new UDateEditCtrl(m_pParent.get(), 0, 10, 10, 160, 30, false, type);
    }
    // The mail the control sent its parent since the last look.
    std::vector<int> ParentMail()
    {
        // Posted mail has to be delivered before the ids are read, or the record would still lack
        // it.
        m_pParent->DeliverMail();
        std::vector<int> ids = m_pParent->Ids(RecordingParentWidget::Mail);
        // Emptying the record is what limits a later call to new mail; a test that calls this
        // twice relies on it to show that the second stretch sent nothing.
        m_pParent->Clear();
        return ids;
    }
    // Hands over the mail waiting in the control's own queue.
    static void Deliver(UDateEditCtrl* ctrl)
    {
        // The zeroed message asks for nothing itself. Passing it through HandleMessage is what
        // makes the control work off its queue, so a child's posted mail takes effect only after
        // this call.
        UMessage idle{};
        ctrl->HandleMessage(&idle);
    }

    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // Anything that asks the system timer for the date now gets 18 December 2026, so the
        // expectations on today don't depend on the day the tests run.
        m_pToday = std::make_unique<DateSource>(UDate(2026, 12, 18).GetJulian());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the date source goes before the base class takes its own things
        // down.
        m_pToday.reset();
        RecordingParentTest::TearDown();
    }

    ScopedClipRectPool m_Pool{8192};
    ScopedLayoutKeys m_Layout;
    ScopedAssertRecorder m_Asserts;
    std::unique_ptr<DateSource> m_pToday;
};

// For each format, checks the mask of an empty editor, the written date, the date read back and
// the mask again after Clear. The last case casts 9, which is none of the six formats, and expects
// the layout of YEAR_AHEAD_FORMAT without a report.
TEST_F(DateEditTest, FieldOrdersFollowTheFormat)
{
    const struct
    {
        ULocale::SHORT_DATE_FORMAT format;
        const char* mask;
        const char* shown; // 7 March 2026, written with the year as given
        int year;
    } cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, "YYYY/MM/DD", "2026/03/07", 2026},
        {ULocale::MONTH_AHEAD_FORMAT, "MM/DD/YYYY", "03/07/2026", 2026},
        {ULocale::DAY_AHEAD_FORMAT, "DD/MM/YYYY", "07/03/2026", 2026},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, "YY/MM/DD", "26/03/07", 26},
        {ULocale::MONTH_AHEAD_SIMPLE_FORMAT, "MM/DD/YY", "03/07/26", 26},
        {ULocale::DAY_AHEAD_SIMPLE_FORMAT, "DD/MM/YY", "07/03/26", 26},
        {static_cast<ULocale::SHORT_DATE_FORMAT>(9), "YYYY/MM/DD", "2026/03/07", 2026},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.mask);
        UDateEditText text(nullptr, 0, 0, 0, 100, 20, k.format);
        EXPECT_EQ(text.GetRowText(), k.mask);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(Parts(text), "-1,-1,-1");
        // Three date parts and the two separators between them make five fields. Field 1 is the
        // first separator, which the user can neither edit nor select; the ASSERT keeps that index
        // valid.
        ASSERT_EQ(text.GetFieldSize(), 5);
        EXPECT_TRUE(text.GetField(1)->IsReadOnly());
        EXPECT_FALSE(text.GetField(1)->IsSelectable());
        text.SetDate(static_cast<short>(k.year), 3, 7);
        EXPECT_EQ(text.GetRowText(), k.shown);
        // The two-digit formats were given 26, yet the year reads back as 2026, so the expected
        // parts are the same for the whole table.
        EXPECT_EQ(Parts(text), "2026,3,7");
        EXPECT_FALSE(text.IsEmpty());
        text.Clear();
        EXPECT_EQ(text.GetRowText(), k.mask);
    }
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

// A year is padded with zeros to the width of its format. A two-digit format given three or more
// digits still writes four, 999 as "0999", but reports "4==size"; a negative year is reported and
// leaves the mask standing.
TEST_F(DateEditTest, YearsAreWrittenByTheirDigitCount)
{
    const struct
    {
        ULocale::SHORT_DATE_FORMAT format;
        int year;
        const char* shown;
        const char* report;
    } cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, 2026, "2026", nullptr},
        {ULocale::YEAR_AHEAD_FORMAT, 999, "0999", nullptr},
        {ULocale::YEAR_AHEAD_FORMAT, 99, "0099", nullptr},
        {ULocale::YEAR_AHEAD_FORMAT, 7, "0007", nullptr},
        {ULocale::YEAR_AHEAD_FORMAT, -3, "YYYY", "false"},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, 2026, "2026", "4==size"},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, 999, "0999", "4==size"},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, 26, "26", nullptr},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, 7, "07", nullptr},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, -1, "YY", "false"},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.year);
        // The recorder lasts for the whole test, so it is emptied here to compare only this
        // round's report.
        m_Asserts.Clear();
        UDateEditText text(nullptr, 0, 0, 0, 100, 20, k.format);
        text.SetDate(static_cast<short>(k.year), 1, 2);
        EXPECT_EQ(text.GetServer()->GetYearField()->GetVisibleText(), k.shown);
        // The month is written even in the rounds where the year was refused, so a bad year
        // doesn't stop the other fields.
        EXPECT_EQ(text.GetServer()->GetMonthField()->GetVisibleText(), "01");
        EXPECT_EQ(m_Asserts.Reported(), k.report != nullptr ? std::vector<std::string>{k.report}
                                                            : std::vector<std::string>{});
    }
}

// A field with anything but digits in it reads as -1 as a whole: "20a6" isn't cut down to 20. The
// other two fields keep their values, and month 13 is turned down in the same way although it is a
// number.
TEST_F(DateEditTest, FieldsAreReadOnlyWhenWholeNumbers)
{
    UDateEditText text(nullptr, 0, 0, 0, 100, 20, ULocale::YEAR_AHEAD_FORMAT);
    UDateEditTextServer* server = text.GetServer();
    const struct
    {
        const char* year;
        const char* month;
        const char* day;
        const char* parts;
    } cases[] = {
        {"2026", "03", "07", "2026,3,7"}, {"20a6", "03", "07", "-1,3,7"}, {"2026", "3M", "07", "2026,-1,7"},
        {"2026", "03", "D7", "2026,3,-1"}, {"YYYY", "MM", "DD", "-1,-1,-1"}, {"2026", "13", "07", "2026,-1,7"},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.parts);
        // The texts go directly into the fields, past SetDate, because SetDate takes numbers and
        // couldn't produce mixtures such as "3M".
        server->GetYearField()->SetFieldText(k.year);
        server->GetMonthField()->SetFieldText(k.month);
        server->GetDayField()->SetFieldText(k.day);
        EXPECT_EQ(Parts(text), k.parts);
    }
    // A two-digit year is read in this century.
    text.SetFormat(ULocale::DAY_AHEAD_SIMPLE_FORMAT);
    // The fields are fetched from the server again after the format change rather than kept from
    // before it.
    server->GetYearField()->SetFieldText("26");
    server->GetMonthField()->SetFieldText("12");
    server->GetDayField()->SetFieldText("31");
    EXPECT_EQ(Parts(text), "2026,12,31");
}

// Random dates of all six formats, written and read back, against Python.
TEST_F(DateEditTest, RandomDatesInEveryFormatMatchPythonsDatetime)
{
    std::string table;
    const std::vector<std::string> model{"python3", std::string(TEST_DATA_DIR) + "/datetime/date_text_model.py",
                                         "10000", "1217"};
    // Without the model's output there is nothing to compare with, so a failed run ends the test
    // here.
    ASSERT_EQ(RunProgram(model, table), 0);
    // One editor per format, reused for all of that format's dates. Each SetDate therefore also
    // has to replace the previous date completely.
    std::vector<std::unique_ptr<UDateEditText>> editors;
    for (int f = 0; f < 6; ++f)
    {
        // The loop counter is cast to the format, so the number in the first column of the model's
        // table serves as index into this vector.
        editors.push_back(std::make_unique<UDateEditText>(nullptr, 0, 0, 0, 100, 20,
                                                          static_cast<ULocale::SHORT_DATE_FORMAT>(f)));
    }
    std::istringstream lines(table);
    int format = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    std::string shown;
    int count = 0;
    // Splits on white space into five columns, so the shown date has to be a single word. The loop
    // also ends quietly at a line it can't parse, which the count after it brings to light.
    while (lines >> format >> year >> month >> day >> shown)
    {
        UDateEditText& text = *editors[static_cast<size_t>(format)];
        // Formats 3 to 5 show two digits and take the year without its century: 2026 goes in as 26
        // and must still come back as 2026 below. This works only for model years from 2000 to
        // 2099.
        text.SetDate(static_cast<short>(format >= 3 ? year - 2000 : year), static_cast<short>(month),
                     static_cast<short>(day));
        ASSERT_EQ(text.GetRowText(), shown) << format;
        int y = 0;
        int m = 0;
        int d = 0;
        text.GetDate(y, m, d);
        // Packing compares the three parts in a single assertion, so a mismatch prints two packed
        // numbers; the shown date is added to make it readable.
        ASSERT_EQ(PackDate(y, m, d), PackDate(year, month, day)) << shown;
        ++count;
    }
    // 10000 dates for each of the six formats. The exact number catches a table that is empty or
    // cut short, with which the loop alone would pass.
    EXPECT_EQ(count, 60000);
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

// Refusal covers the whole date: with {2026, 1, 100} the month 1 would fit, but the text keeps its
// 04. Only the number of digits and the sign matter here; an impossible day such as 31 February is
// written.
TEST_F(DateEditTest, MonthsAndDaysBeyondTwoDigitsAreRefused)
{
    UDateEditText text(nullptr, 0, 0, 0, 100, 20, ULocale::YEAR_AHEAD_FORMAT);
    text.SetDate(2026, 4, 9);
    // The first element spells out its type so that the type of the braced list can be deduced;
    // the bare lists after it are then converted to std::vector<short>.
    for (const auto& d : {std::vector<short>{2026, 100, 1}, {2026, 1, 100}, {2026, -1, 1}, {2026, 1, -5}})
    {
        m_Asserts.Clear();
        text.SetDate(d[0], d[1], d[2]);
        EXPECT_EQ(text.GetRowText(), "2026/04/09");
        EXPECT_EQ(m_Asserts.Count(), 1u);
    }
}

// Takes one control through its setters and getters in turn. Each step starts from the text the
// previous one left, so the order of the lines matters.
TEST_F(DateEditTest, TheControlShowsAndReadsGregorianDates)
{
    UDateEditCtrl* ctrl = Make();
    UDateEditText* text = ctrl->GetDateEditText();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(ctrl->GetId(), 0);
    EXPECT_EQ(text->GetId(), UDateEditCtrl::EditTextId);
    // Bounds of a control for which SetYearsBound was not called; they span 100 years, both ends
    // included.
    EXPECT_EQ(ctrl->GetCalendarMinYear(), 2017);
    EXPECT_EQ(ctrl->GetCalendarMaxYear(), 2116);
    EXPECT_TRUE(ctrl->IsEmpty());
    // An arbitrary value that no packed date can have. It shows that a failing GetDate leaves its
    // argument alone, so callers have to look at the return value.
    int packed = -7;
    EXPECT_FALSE(ctrl->GetDate(packed));
    EXPECT_EQ(packed, -7);

    ctrl->SetDateFormat(ULocale::MONTH_AHEAD_FORMAT);
    ctrl->SetDate(UDate(2026, 3, 7));
    EXPECT_EQ(text->GetRowText(), "03/07/2026");
    ASSERT_TRUE(ctrl->GetDate(packed));
    EXPECT_EQ(packed, 2026 * 65536 + 3 * 256 + 7);
    UDate date;
    ASSERT_TRUE(ctrl->GetDate(date));
    EXPECT_EQ(date, UDate(2026, 3, 7));

    // The two-digit-year formats are not taken here.
    ctrl->SetDateFormat(ULocale::MONTH_AHEAD_SIMPLE_FORMAT);
    // The mask and not the date: setting this format also dropped 03/07/2026. The
    // MSG_DATE_FORMAT_CHANGED message, by contrast, keeps the date.
    EXPECT_EQ(text->GetRowText(), "YYYY/MM/DD");
    ctrl->SetDate(PackDate(2024, 2, 29));
    EXPECT_EQ(text->GetRowText(), "2024/02/29");
    // A packed 0 stands for no date and empties the editor.
    ctrl->SetDate(0);
    EXPECT_TRUE(ctrl->IsEmpty());
    ctrl->SetDate(2026, 2, 31); // as given
    EXPECT_EQ(text->GetRowText(), "2026/02/31");
    // Writing parts doesn't check them against the calendar, but reading does. The text stays
    // 2026/02/31 while GetDate refuses it.
    EXPECT_FALSE(ctrl->GetDate(packed));
    ctrl->ResetToToday();
    EXPECT_EQ(text->GetRowText(), "2026/12/18");
    EXPECT_EQ(ctrl->GetToday(), PackDate(2026, 12, 18));
    ctrl->ClearEditTextCaption();
    EXPECT_TRUE(ctrl->IsEmpty());
}

// The check happens in LoseFocus, not in SetDate. Until then an impossible date sits in the editor
// unmarked.
TEST_F(DateEditTest, LeavingAnImpossibleDateSelectsItAndWarns)
{
    UDateEditCtrl* ctrl = Make();
    UDateEditText* text = ctrl->GetDateEditText();
    ASSERT_NE(text->GetValidWarnBtn(), nullptr);
    // The warning button exists from the start and is only shown or hidden, so the tests look at
    // its visibility and not at its existence.
    EXPECT_FALSE(text->GetValidWarnBtn()->GetCanBeVisible());
    ctrl->SetDate(2026, 2, 31);
    text->LoseFocus();
    EXPECT_TRUE(text->IsAllSelected());
    EXPECT_TRUE(text->GetValidWarnBtn()->GetCanBeVisible());
    int packed = 0;
    EXPECT_FALSE(ctrl->GetDate(packed));
    ctrl->SetDate(2026, 2, 28);
    text->LoseFocus();
    EXPECT_FALSE(text->IsAllSelected());
    ctrl->ClearEditTextCaption();
    // Clearing the text is enough to hide the warning; no further loss of focus is needed.
    EXPECT_FALSE(text->GetValidWarnBtn()->GetCanBeVisible());
    text->LoseFocus(); // an empty editor is fine
    EXPECT_FALSE(text->IsAllSelected());
}

// The text empties at once, but the report makes two hops: the edit text posts it to the control,
// which takes it in Deliver and marks itself modified, and the control then posts its own to the
// parent.
TEST_F(DateEditTest, TheClearButtonEmptiesAndReports)
{
    UDateEditCtrl* ctrl = Make();
    UDateEditText* text = ctrl->GetDateEditText();
    text->CreateClearBtn(100, 2, 16, 16);
    ASSERT_NE(text->GetClearBtn(), nullptr);
    ctrl->SetDate(UDate(2026, 3, 7));
    EXPECT_TRUE(text->GetClearBtn()->GetCanBeVisible());
    UChildMessage click{text->GetClearBtn()->GetId(), kDateEditMailClicked, 0, 0, 0};
    text->HandleChildMessage(&click);
    EXPECT_TRUE(ctrl->IsEmpty());
    EXPECT_FALSE(text->GetClearBtn()->GetCanBeVisible());
    Deliver(ctrl);
    EXPECT_TRUE(ctrl->IsModified());
    // Exactly one mail, so SetDate in the program sent none; only the user's click is reported.
    EXPECT_EQ(ParentMail(), std::vector<int>{UDateEditCtrl::MAIL_DATE_CHANGED});
}

// The control takes the published date only while tracking is on and the user has changed nothing.
// Each published date differs from the last, so a text that stays the same proves that the message
// was ignored.
TEST_F(DateEditTest, TheSystemDateIsFollowedUntilTheUserTypes)
{
    UDateEditCtrl* ctrl = Make();
    UDateEditText* text = ctrl->GetDateEditText();
    UDateTime published(UDate(2027, 1, 2), UTime());
    UMessage tick{};
    tick.Message = UDateEditCtrl::MSG_SYSTEM_TIME;
    tick.WParam = 25;
    // The message carries the address of published, not a copy. Changing published later therefore
    // changes what the same tick delivers, and it has to stay alive for each send.
    tick.LParam = reinterpret_cast<long long>(&published);
    ctrl->HandleSyncMessage(&tick);
    EXPECT_TRUE(ctrl->IsEmpty()); // not tracking
    ctrl->TrackSysDate(true);
    ctrl->HandleSyncMessage(&tick);
    EXPECT_EQ(text->GetRowText(), "2027/01/02");
    published.SetDate(UDate(2027, 1, 3));
    tick.WParam = 24; // not the system date and time
    ctrl->HandleSyncMessage(&tick);
    EXPECT_EQ(text->GetRowText(), "2027/01/02");
    tick.WParam = 25;
    ctrl->HandleSyncMessage(&tick);
    EXPECT_EQ(text->GetRowText(), "2027/01/03");
    // The user types: the edit text reports a change.
    UChildMessage typed{UDateEditCtrl::EditTextId, UDateEditCtrl::MAIL_DATE_CHANGED, 0, 0, 0};
    ctrl->HandleChildMessage(&typed);
    // The modified mark goes with the end of the following: the next tick brings 4 January, yet
    // the text stays on the 3rd.
    EXPECT_TRUE(ctrl->IsModified());
    published.SetDate(UDate(2027, 1, 4));
    ctrl->HandleSyncMessage(&tick);
    EXPECT_EQ(text->GetRowText(), "2027/01/03");
    // Leaving a rejected text while tracking brings today back.
    UChildMessage rejected{UDateEditCtrl::EditTextId, 0x1002010, 0, 0, 0};
    ctrl->HandleChildRequest(&rejected);
    // The date comes from the system timer object, not from the last published date, hence 2026
    // and not 2027. The modified mark is taken back as well.
    EXPECT_EQ(text->GetRowText(), "2026/12/18");
    EXPECT_FALSE(ctrl->IsModified());
}

TEST_F(DateEditTest, TheCalendarOpensOnTheShownDateAndReportsBack)
{
    UDateEditCtrl* ctrl = Make();
    ctrl->SetDate(UDate(1990, 5, 20));
    // Set before the calendar is opened, which takes its bounds from the control. 1990 lies below
    // the default first year 2017, so the wider range is needed to open on it.
    ctrl->SetYearsBound(1917, 2116);
    ctrl->SetDateFromCalendar();
    auto* calendar = dynamic_cast<UCalendar*>(ctrl->GetCalendar());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetMinYear(), 1917);
    EXPECT_EQ(calendar->GetMaxYear(), 2116);
    // Puts the date into one readable decimal number, 1990 * 10000 + 5 * 100 + 20 = 19900520. This
    // is not the packing of PackDate.
    EXPECT_EQ(calendar->Year() * 10000 + calendar->Month() * 100 + calendar->Day(), 19900520);
    EXPECT_EQ(calendar->GetLogicalparent(), ctrl);

    // Picking a day and confirming: the mail reaches the control.
    calendar->SetDate(1991, 8, 9);
    UChildMessage ok{UCalendar::OkBtnId, kDateEditMailClicked, 0, 0, 0};
    calendar->HandleChildMessage(&ok);
    // Confirming only posts mail; the control takes over the date and closes the calendar when it
    // handles that mail. The calendar pointer must not be used after this until it is fetched
    // again.
    Deliver(ctrl);
    EXPECT_EQ(ctrl->GetCalendar(), nullptr);
    EXPECT_EQ(ctrl->GetDateEditText()->GetRowText(), "1991/08/09");
    EXPECT_TRUE(ctrl->IsModified());
    EXPECT_EQ(ParentMail(), std::vector<int>{UDateEditCtrl::MAIL_DATE_CHANGED});

    // An empty editor opens on today; cancel closes.
    ctrl->ClearEditTextCaption();
    ctrl->SetDateFromCalendar();
    calendar = dynamic_cast<UCalendar*>(ctrl->GetCalendar());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Year() * 10000 + calendar->Month() * 100 + calendar->Day(), 20261218);
    UChildMessage cancel{UCalendar::CancelBtnId, kDateEditMailClicked, 0, 0, 0};
    calendar->HandleChildMessage(&cancel);
    Deliver(ctrl);
    EXPECT_EQ(ctrl->GetCalendar(), nullptr);
    // The calendar stood on today, but cancelling doesn't carry that date into the editor.
    EXPECT_TRUE(ctrl->IsEmpty());

    // A modal dialog opening closes the calendar.
    ctrl->SetDateFromCalendar();
    ASSERT_NE(ctrl->GetCalendar(), nullptr);
    UObject publisher(nullptr, 0);
    // The message is published by an unrelated object and reaches the control as a subscriber. It
    // works at once, without Deliver.
    publisher.PublishMessage(UDateEditCtrl::MSG_MODAL_DIALOG, 0, 0);
    EXPECT_EQ(ctrl->GetCalendar(), nullptr);
    // Covers the cancel as well as the forced closing, since the record was last emptied after the
    // confirmed date.
    EXPECT_TRUE(ParentMail().empty());
}

TEST_F(DateEditTest, ANewDateFormatKeepsTheDate)
{
    UDateEditCtrl* ctrl = Make();
    ctrl->SetDate(UDate(2026, 3, 7));
    UObject publisher(nullptr, 0);
    // The new format travels in LParam. With a date present the same day is written anew, while an
    // empty editor below only changes its mask.
    publisher.PublishMessage(UDateEditCtrl::MSG_DATE_FORMAT_CHANGED, 0, ULocale::DAY_AHEAD_FORMAT);
    EXPECT_EQ(ctrl->GetDateEditText()->GetRowText(), "07/03/2026");
    ctrl->ClearEditTextCaption();
    publisher.PublishMessage(UDateEditCtrl::MSG_DATE_FORMAT_CHANGED, 0, ULocale::YEAR_AHEAD_FORMAT);
    EXPECT_EQ(ctrl->GetDateEditText()->GetRowText(), "YYYY/MM/DD");
}

// Checks which bounds are reported and how they are converted. In Persian mode the edit text holds
// Persian years, 1950 becoming 1329 and 2030 becoming 1409, while the control's calendar bounds
// stay Gregorian.
TEST_F(DateEditTest, BoundsAreCheckedAndPersianInPersianMode)
{
    UDateEditCtrl* ctrl = Make();
    ctrl->SetYearsBound(1950, 2030);
    EXPECT_EQ(ctrl->GetDateEditText()->GetMinYear(), 1950);
    EXPECT_EQ(ctrl->GetDateEditText()->GetMaxYear(), 2030);
    EXPECT_TRUE(m_Asserts.Reported().empty());
    ctrl->SetYearsBound(0, 2030);
    // A bad bound is reported twice, by two different conditions, and in this order.
    EXPECT_EQ(m_Asserts.Reported(), (std::vector<std::string>{"year_begin>0 && year_end>=year_begin",
                                                              "min_year>0 && min_year<max_year"}));
    m_Asserts.Clear();
    ctrl->SetYearsBoundForCalendar(2000, 2000);
    // The calendar's bounds need at least two years, since its condition is strict. The check in
    // SetYearsBound also accepts equal years.
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"year_begin>0 && year_end>year_begin"});

    // Has to be in place before the control is made, which comes up Persian because of it. The
    // former type returns at the end of the scope.
    ScopedCalendarType persian(ULocale::PERSIAN_CALENDAR);
    UDateEditCtrl* p = Make();
    EXPECT_TRUE(p->IsPersian());
    p->SetYearsBound(1950, 2030);
    EXPECT_EQ(p->GetDateEditText()->GetMinYear(), 1329);
    EXPECT_EQ(p->GetDateEditText()->GetMaxYear(), 1409);
    EXPECT_EQ(p->GetCalendarMinYear(), 1950);
    EXPECT_TRUE(p->IsEmpty());
    int packed = 0;
    EXPECT_FALSE(p->GetDate(packed));
}

// Persian dates: shown after ICU, read back as the same Gregorian day, and
// checked against the Persian month lengths.
TEST_F(DateEditTest, PersianDatesRoundTripAgainstIcu)
{
    PersianPeer icu;
    ASSERT_TRUE(icu.Ok());
    UDateEditCtrl* ctrl = Make();
    // Switches this one control to Persian and leaves the system's calendar type as it is.
    ctrl->SetPersian(true);
    UDateEditText* text = ctrl->GetDateEditText();
    const int first = UDate(1921, 3, 21).GetJulian();
    const int last = UDate(2120, 3, 20).GetJulian();
    int checked = 0;
    // A step of 37 days is longer than a month and no multiple of 7, so the samples move through
    // days of the month and of the week. It makes 1965 dates, of which roughly 59 fall into the
    // skipped years.
    for (int julian = first; julian <= last; julian += 37)
    {
        int y = 0;
        int m0 = 0;
        int d = 0;
        icu.FromJulian(julian, y, m0, d);
        // The years where the library's leap cycle and ICU's part ways.
        if ((y >= 1403 && y <= 1404) || (y >= 1436 && y <= 1437) || (y >= 1469 && y <= 1470))
            continue;
        ctrl->SetDate(UDate(julian));
        char shown[48];
        // ICU counts months from 0 and the editor shows them from 1, hence m0 + 1.
        std::snprintf(shown, sizeof shown, "%04d/%02d/%02d", y, m0 + 1, d);
        ASSERT_EQ(text->GetRowText(), shown);
        UDate back;
        ASSERT_TRUE(ctrl->GetDate(back));
        ASSERT_EQ(back.GetJulian(), julian);
        ++checked;
    }
    // Guards against a loop that skips too much and so passes without having compared anything.
    EXPECT_GT(checked, 1900);

    // The second month has 31 days; the last has 29 in a common year.
    const struct
    {
        int y, m, d;
        bool valid;
    } cases[] = {{1402, 2, 29, true}, {1402, 2, 31, true}, {1402, 7, 31, false}, {1402, 12, 29, true},
                 {1402, 12, 30, false}, {1399, 12, 30, true}, {1402, 13, 1, false}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(std::to_string(k.y) + "/" + std::to_string(k.m) + "/" + std::to_string(k.d));
        m_Asserts.Clear();
        // The three numbers are Persian parts written as they are, unlike the UDate overload
        // above, which converts a Gregorian day. 1402/7/31 can thus be written, although the
        // seventh month has 30 days.
        ctrl->SetDate(k.y, k.m, k.d);
        text->LoseFocus();
        EXPECT_EQ(text->IsAllSelected(), !k.valid);
        int packed = 0;
        // Leaving the editor and reading the date must agree: a date that gets selected as
        // impossible is also one GetDate refuses.
        EXPECT_EQ(ctrl->GetDate(packed), k.valid);
    }
}

TEST_F(DateEditTest, ChildReportsAreForwardedAndTheCalendarButtonOpensTheCalendar)
{
    UDateEditCtrl* ctrl = Make(CALENDAR_LMP);
    UDateEditText* text = ctrl->GetDateEditText();
    for (int id : {UDateEditCtrl::MAIL_FOCUS_GAINED, UDateEditCtrl::MAIL_FOCUS_LOST})
    {
        UChildMessage mail{UDateEditCtrl::EditTextId, id, 0, 0, 0};
        ctrl->HandleChildMessage(&mail);
    }
    // No Deliver is needed, because the mails were handed to the control directly. It passes them
    // on under the same numbers, and focus alone doesn't count as a modification.
    EXPECT_EQ(ParentMail(), (std::vector<int>{UDateEditCtrl::MAIL_FOCUS_GAINED, UDateEditCtrl::MAIL_FOCUS_LOST}));
    EXPECT_FALSE(ctrl->IsModified());

    ctrl->SetDate(UDate(2026, 3, 7));
    UChildMessage press{UDateEditCtrl::DlgId_Calendar, 0x1002007, 0, 0, 0};
    // The press arrives as a request and only selects the text; the calendar opens with the click,
    // which arrives as a message.
    ctrl->HandleChildRequest(&press);
    EXPECT_TRUE(text->IsAllSelected());
    UChildMessage click{UDateEditCtrl::DlgId_Calendar, kDateEditMailClicked, 0, 0, 0};
    ctrl->HandleChildMessage(&click);
    auto* calendar = dynamic_cast<UCalendar*>(ctrl->GetCalendar());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetYearBlocks().size(), 2u); // the small layout
    EXPECT_EQ(calendar->Year() * 10000 + calendar->Month() * 100 + calendar->Day(), 20260307);
    ctrl->CloseCalendar();
    EXPECT_EQ(ctrl->GetCalendar(), nullptr);
}

TEST_F(DateEditTest, FocusShowsTheClearButtonAndHidesTheWarning)
{
    UDateEditCtrl* ctrl = Make();
    UDateEditText* text = ctrl->GetDateEditText();
    text->CreateClearBtn(100, 2, 16, 16);
    ctrl->SetDate(2026, 2, 31);
    // The date is impossible, so leaving brings up the warning and hides the clear button. The two
    // are never shown together in the states checked here.
    text->LoseFocus();
    EXPECT_TRUE(text->GetValidWarnBtn()->GetCanBeVisible());
    EXPECT_FALSE(text->GetClearBtn()->GetCanBeVisible());
    text->ReceiveFocus(0x100201F);
    EXPECT_FALSE(text->GetValidWarnBtn()->GetCanBeVisible());
    EXPECT_TRUE(text->GetClearBtn()->GetCanBeVisible());
    ctrl->ClearEditTextCaption();
    text->LoseFocus();
    text->ReceiveFocus(0x100201F);
    // Focus alone doesn't show the clear button; there also has to be text to clear.
    EXPECT_FALSE(text->GetClearBtn()->GetCanBeVisible());
}
