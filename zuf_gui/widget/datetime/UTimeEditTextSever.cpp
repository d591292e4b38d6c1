/*
 * Lays out the fields of a time editor and converts between their text and numbers. BuildFields
 * stores the format and creates the fields in display order; the Write methods then put two-digit
 * text into them, and the Read methods turn that text back into a number or -1. IsTwelveHour,
 * derived from the stored format, decides in both directions whether the AM/PM field takes part,
 * so writing and reading must happen under the same format.
 */
#include "UTimeEditTextSever.h"

#include "UEditTextField.h"
#include "UException.h"
#include "UIntValidator.h"
#include "UTimeEditText.h"

#include <string>

namespace
{
UEditTextField* MakeTimeField(const char* mask, int minimum, int maximum)
{
    auto* field = new UEditTextField(2, mask, false);
    field->SetValidator(new UIntValidator(minimum, maximum));
    return field;
}

UEditTextField* MakeTimeSeparator(const char* text)
{
    auto* field = new UEditTextField(1, text, true);
    field->SetSelectable(false);
    return field;
}

// The two characters of a field as a number, without a digit test; -1
// (reported) when the text is not two characters long.
int TwoCharacters(const UEditTextField* field, const char* assertion)
{
    // A field that was not built gives -1 without a report, unlike a text of the wrong length.
    if (field == nullptr)
        return -1;
    const std::string text = field->GetVisibleText();
    if (text.size() != 2)
    {
        UException::Assert(assertion, "", __FILE__, __LINE__);
        return -1;
    }
    // "07" gives 10 * 0 + 7 = 7. Other characters give numbers too: two spaces give -176 and "MM"
    // gives 319, so the callers must check the range.
    return 10 * (text[0] - '0') + (text[1] - '0');
}
} // namespace

UTimeEditTextSever::UTimeEditTextSever(UTimeEditText* owner, ULocale::TIME_FORMAT format)
    : m_pOwner(owner),
      m_eFormat(format),
      m_pHourField(nullptr),
      m_pMinuteField(nullptr),
      m_pSecondField(nullptr),
      m_pAMPMfield(nullptr)
{
}

UTimeEditTextSever::~UTimeEditTextSever() = default;

void UTimeEditTextSever::DropFields()
{
    m_pHourField = m_pMinuteField = m_pSecondField = m_pAMPMfield = nullptr;
}

void UTimeEditTextSever::BuildFields(ULocale::TIME_FORMAT format)
{
    if (format < ULocale::T24HOURS_FORMAT || format > ULocale::T12HOURS_FORMAT_BEHIND_LOCALE)
    {
        ZUF_ASSERT(false);
        format = ULocale::T24HOURS_FORMAT;
    }
    // Stored before IsTwelveHour is asked, because that reads m_eFormat and not the parameter.
    m_eFormat = format;
    const bool twelve = IsTwelveHour();
    // A 12-hour dial runs from 1 to 12 and has no 0; midnight and noon are both shown as 12.
    m_pHourField = MakeTimeField("HH", twelve ? 1 : 0, twelve ? 12 : 23);
    m_pMinuteField = MakeTimeField("MM", 0, 59);
    m_pSecondField = MakeTimeField("SS", 0, 59);
    m_pAMPMfield = nullptr;
    if (m_pOwner == nullptr)
        return;
    UEditTextField* time[] = {m_pHourField, MakeTimeSeparator(":"), m_pMinuteField, MakeTimeSeparator(":"),
                              m_pSecondField};
    // Next free position in the owner's list; each insertion moves it on, so the order of the
    // calls below is the order on screen.
    int at = 0;
    const auto ampm = [&] {
        // Read-only, but it can be selected and stepped.
        m_pAMPMfield = new UEditTextField(2, "  ", true);
        m_pOwner->InsertField(m_pAMPMfield, at++);
    };
    const bool ahead =
        format == ULocale::T12HOURS_FORMAT_AHEAD || format == ULocale::T12HOURS_FORMAT_AHEAD_LOCALE;
    if (twelve && ahead)
    {
        ampm();
        m_pOwner->InsertField(MakeTimeSeparator(" "), at++);
    }
    for (UEditTextField* field : time)
        m_pOwner->InsertField(field, at++);
    // The AM/PM field goes last here, with its blank before it; in the ahead formats the blank
    // follows it.
    if (twelve && !ahead)
    {
        m_pOwner->InsertField(MakeTimeSeparator(" "), at++);
        ampm();
    }
}

bool UTimeEditTextSever::WriteTwo(UEditTextField* field, int value)
{
    if (field == nullptr)
        return false;
    // Two characters hold 0-99 only; anything else would overflow the field.
    ZUF_ASSERT(value >= 0 && value <= 99);
    if (value < 0 || value > 99)
        return false;
    // Pads to two digits, since TwoCharacters rejects a shorter text: 7 is written as "07".
    field->SetFieldText((value < 10 ? "0" : "") + std::to_string(value));
    return true;
}

bool UTimeEditTextSever::WriteHour(int hour)
{
    if (!IsTwelveHour())
        return WriteTwo(m_pHourField, hour);
    ZUF_ASSERT(m_pAMPMfield);
    // A 12-hour dial shows hours 0-23 only.
    ZUF_ASSERT(hour >= 0 && hour <= 23);
    if (m_pAMPMfield == nullptr || hour < 0 || hour > 23)
        return false;
    m_pAMPMfield->SetFieldText(hour < 12 ? "AM" : "PM");
    // Hours 0 and 12 both become 12, and 13 becomes 1; AM or PM, set above from the full hour,
    // tells them apart.
    const int dial = hour % 12 == 0 ? 12 : hour % 12;
    return WriteTwo(m_pHourField, dial);
}

bool UTimeEditTextSever::WriteMinute(int minute)
{
    return WriteTwo(m_pMinuteField, minute);
}

bool UTimeEditTextSever::WriteSecond(int second)
{
    return WriteTwo(m_pSecondField, second);
}

int UTimeEditTextSever::ReadHour() const
{
    int hour = TwoCharacters(m_pHourField, "strlen(hour_str.c_str()) == 2");
    if (hour < 0)
        return -1;
    if (IsTwelveHour())
    {
        ZUF_ASSERT(m_pAMPMfield);
        if (m_pAMPMfield == nullptr)
            return -1;
        // Undoes the dial of WriteHour: 12 AM becomes 0, 12 PM becomes 0 + 12 = 12, and 1 PM
        // becomes 13.
        if (hour == 12)
            hour = 0;
        if (m_pAMPMfield->GetVisibleText() == "PM")
            hour += 12;
    }
    return hour >= 0 && hour <= 23 ? hour : -1;
}

int UTimeEditTextSever::ReadMinute() const
{
    const int minute = TwoCharacters(m_pMinuteField, "strlen(minute_str.c_str()) == 2");
    return minute >= 0 && minute <= 59 ? minute : -1;
}

int UTimeEditTextSever::ReadSecond() const
{
    const int second = TwoCharacters(m_pSecondField, "strlen(second_str.c_str()) == 2");
    return second >= 0 && second <= 59 ? second : -1;
}

bool UTimeEditTextSever::IsValid() const
{
    return ReadHour() >= 0 && ReadMinute() >= 0 && ReadSecond() >= 0;
}
