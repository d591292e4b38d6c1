#include "UDateEditTextServer.h"

#include "UDateEditText.h"
#include "UEditTextField.h"
#include "UException.h"
#include "UIntValidator.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
bool AllDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A field that is there, accepted by its validator and no longer its mask.
bool Filled(const UEditTextField* field)
{
    return field != nullptr && field->Validate() != ValidState_Invalid &&
           field->GetVisibleText() != field->GetMaskText();
}

UEditTextField* MakeNumberField(const char* mask, int minimum, int maximum)
{
    auto* field = new UEditTextField(static_cast<short>(std::char_traits<char>::length(mask)), mask, false);
    field->SetValidator(new UIntValidator(minimum, maximum));
    return field;
}

UEditTextField* MakeSeparator()
{
    auto* field = new UEditTextField(1, "/", true);
    field->SetSelectable(false);
    return field;
}

bool TwoDigitYear(ULocale::SHORT_DATE_FORMAT format)
{
    return format >= ULocale::YEAR_AHEAD_SIMPLE_FORMAT;
}
} // namespace

UDateEditTextServer::UDateEditTextServer(UDateEditText* owner, ULocale::SHORT_DATE_FORMAT format, int minYear,
                                         int maxYear)
    : m_nMinYear(std::min(minYear, maxYear)),
      m_nMaxYear(std::max(minYear, maxYear)),
      m_eFormat(format),
      m_pOwner(owner),
      m_pYearField(nullptr),
      m_pMonthField(nullptr),
      m_pDayField(nullptr),
      m_pSeparator1(nullptr),
      m_pSeparator2(nullptr)
{
}

UDateEditTextServer::~UDateEditTextServer() = default;

void UDateEditTextServer::DropFields()
{
    m_pYearField = m_pMonthField = m_pDayField = m_pSeparator1 = m_pSeparator2 = nullptr;
}

void UDateEditTextServer::BuildFields(ULocale::SHORT_DATE_FORMAT format)
{
    m_eFormat = format;
    m_pSeparator1 = MakeSeparator();
    m_pMonthField = MakeNumberField("MM", 1, 12);
    m_pSeparator2 = MakeSeparator();
    m_pDayField = MakeNumberField("DD", 1, 31);
    m_pYearField = MakeNumberField(TwoDigitYear(format) ? "YY" : "YYYY", m_nMinYear, m_nMaxYear);
    UEditTextField* order[3] = {m_pYearField, m_pMonthField, m_pDayField};
    switch (format % 3)
    {
    case 1: // month, day, year
        order[0] = m_pMonthField;
        order[1] = m_pDayField;
        order[2] = m_pYearField;
        break;
    case 2: // day, month, year
        order[0] = m_pDayField;
        order[1] = m_pMonthField;
        order[2] = m_pYearField;
        break;
    default:
        break;
    }
    if (m_pOwner == nullptr)
        return;
    m_pOwner->InsertField(order[0], 0);
    m_pOwner->InsertField(m_pSeparator1, 1);
    m_pOwner->InsertField(order[1], 2);
    m_pOwner->InsertField(m_pSeparator2, 3);
    m_pOwner->InsertField(order[2], 4);
}

void UDateEditTextServer::SetYearBound(int minYear, int maxYear)
{
    m_nMinYear = std::min(minYear, maxYear);
    m_nMaxYear = std::max(minYear, maxYear);
    if (m_pYearField != nullptr)
        m_pYearField->SetValidator(new UIntValidator(m_nMinYear, m_nMaxYear));
}

bool UDateEditTextServer::WriteDate(int year, int month, int day)
{
    ZUF_ASSERT(m_pYearField && m_pMonthField && m_pDayField);
    if (m_pYearField == nullptr || m_pMonthField == nullptr || m_pDayField == nullptr)
        return false;
    // Month and day have two characters each; a value that needs more (or a
    // sign) would overflow its field, so the whole date is refused.
    ZUF_ASSERT(month >= 0 && month <= 99 && day >= 0 && day <= 99);
    if (month < 0 || month > 99 || day < 0 || day > 99)
        return false;
    WriteYear(year);
    const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    m_pMonthField->SetFieldText(two(month));
    m_pDayField->SetFieldText(two(day));
    return true;
}

void UDateEditTextServer::WriteYear(int year)
{
    if (year < 0)
    {
        ZUF_ASSERT(false);
        return;
    }
    const size_t size = m_pYearField->GetMaskText().size();
    std::string text = std::to_string(year);
    if (size == 4)
    {
        text.insert(0, 4 - std::min<size_t>(4, text.size()), '0');
    }
    else if (year >= 100)
    {
        // A two-character field cannot hold the year: it is written whole
        // with four digits and reported.
        ZUF_ASSERT(4==size);
        text.insert(0, 4 - std::min<size_t>(4, text.size()), '0');
    }
    else if (year < 10)
    {
        text.insert(0, 1, '0');
    }
    m_pYearField->SetFieldText(text);
}

int UDateEditTextServer::ReadTwoDigits(const UEditTextField* field)
{
    if (!Filled(field))
        return -1;
    const std::string text = field->GetVisibleText();
    if (text.size() != field->GetMaskText().size())
    {
        UException::Assert(field->GetMaskText() == "MM"
                               ? "strlen(month_str.c_str()) == strlen(m_pMonthField->GetMaskText().c_str())"
                               : "strlen(day_str.c_str()) == strlen(m_pDayField->GetMaskText().c_str())",
                           "", __FILE__, __LINE__);
        return -1;
    }
    if (!AllDigits(text))
        return -1;
    return std::stoi(text);
}

int UDateEditTextServer::ReadYear() const
{
    if (!Filled(m_pYearField))
        return -1;
    const std::string text = m_pYearField->GetVisibleText();
    if (!AllDigits(text))
        return -1;
    if (text.size() == 2)
        return 2000 + std::stoi(text);
    if (text.size() == 4)
        return std::stoi(text);
    ZUF_ASSERT(false);
    return -1;
}

void UDateEditTextServer::ReadDate(int& year, int& month, int& day) const
{
    ZUF_ASSERT(m_pYearField);
    ZUF_ASSERT(m_pMonthField);
    ZUF_ASSERT(m_pDayField);
    year = ReadYear();
    month = ReadTwoDigits(m_pMonthField);
    day = ReadTwoDigits(m_pDayField);
}

bool UDateEditTextServer::IsUnfilled() const
{
    for (const UEditTextField* field : {m_pYearField, m_pMonthField, m_pDayField})
    {
        if (field != nullptr && field->GetVisibleText() != field->GetMaskText())
            return false;
    }
    return true;
}
