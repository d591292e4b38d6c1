#include "UVariant.h"

#include "UBodyMarkPattern.h"
#include "UCustomAutoDefineDataSet.h"
#include "UDateConvertor.h"
#include "UDateTime.h"
#include "UException.h"
#include "UImage.h"
#include "UThumbImage.h"

#include <cstring>
#include <new>

namespace
{
template <class T> T* SlotAs(int64_t slot)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(slot));
}

int64_t ToSlot(const void* p)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(p));
}

// A failed check with the text that names it.
void Report(const char* text)
{
    UException::Assert(text, "", __FILE__, __LINE__);
}

char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t n = std::strlen(text);
    char* copy = new (std::nothrow) char[n + 1];
    if (copy != nullptr)
        std::memcpy(copy, text, n + 1);
    return copy;
}
} // namespace

UVariant::UVariant(const char* text)
{
    SetOwnedText(TextRole, text);
}

UVariant::UVariant(int64_t value)
{
    SetValue(value);
}

UVariant::UVariant(const UDate& date)
{
    SetDate(date, ULocale::YEAR_AHEAD_FORMAT);
}

UVariant::UVariant(const UDate& date, ULocale::SHORT_DATE_FORMAT format)
{
    SetDate(date, format);
}

UVariant::UVariant(const UTime& time)
{
    m_eDataRole = TimeRole;
    m_nData = ToSlot(new (std::nothrow) UTime(time));
}

UVariant::UVariant(const UDateTime& dateTime, ULocale::SHORT_DATE_FORMAT format)
{
    SetDateTime(dateTime, format);
}

UVariant::UVariant(const UVariant& other) : m_pReleaser(other.m_pReleaser), m_pGenerator(other.m_pGenerator)
{
    CloneData(other);
}

UVariant& UVariant::operator=(const UVariant& other)
{
    if (this != &other)
        CloneData(other);
    return *this;
}

UVariant::~UVariant()
{
    ReleaseData();
}

bool UVariant::IsTextKind(DataRole role)
{
    return role == TextRole || role == TipRole || role == IconFileRole || role == ThumbDescriptionRole ||
           role == HighlightTextRole;
}

void UVariant::ReleaseData()
{
    if (m_pReleaser != nullptr)
    {
        m_pReleaser(m_nData);
        m_nData = 0;
        return;
    }
    if (m_nData != 0)
    {
        if (IsTextKind(m_eDataRole))
            delete[] SlotAs<char>(m_nData);
        else if (m_eDataRole == DoubleRole)
            delete SlotAs<double>(m_nData);
        else if (m_eDataRole == DateRole)
            delete SlotAs<UDate>(m_nData);
        else if (m_eDataRole == TimeRole)
            delete SlotAs<UTime>(m_nData);
        else if (m_eDataRole == DateTimeRole)
            delete SlotAs<DateTimeFormat>(m_nData);
        else if (m_eDataRole == ThumbRole)
            delete SlotAs<UThumbImage>(m_nData);
        else if (m_eDataRole == ThumbBodyMarkFlagRole)
            delete SlotAs<UBitPatternTransformerFacade>(m_nData);
        else if (m_eDataRole == CustomAutoDefineRole)
            delete SlotAs<UCustomAutoDefineDataSet>(m_nData);
    }
    m_nData = 0;
    m_eDataRole = NoRole;
}

void UVariant::CloneData(const UVariant& other)
{
    if (other.m_eDataRole == NoRole)
        return;
    ReleaseData();
    m_eDataRole = other.m_eDataRole;
    m_pReleaser = other.m_pReleaser;
    m_pGenerator = other.m_pGenerator;
    if (m_pGenerator != nullptr)
    {
        m_nData = ToSlot(m_pGenerator(other.m_nData));
        return;
    }
    if (other.m_nData == 0)
    {
        m_nData = 0;
        if (m_eDataRole == DateRole)
            Report("date");
        else if (m_eDataRole == TimeRole)
            Report("time");
        else if (m_eDataRole == DateTimeRole)
            Report("format");
        return;
    }
    if (IsTextKind(m_eDataRole))
        m_nData = ToSlot(CopyText(SlotAs<const char>(other.m_nData)));
    else if (m_eDataRole == DoubleRole)
        m_nData = ToSlot(new (std::nothrow) double(*SlotAs<double>(other.m_nData)));
    else if (m_eDataRole == DateRole)
        m_nData = ToSlot(new (std::nothrow) UDate(*SlotAs<UDate>(other.m_nData)));
    else if (m_eDataRole == TimeRole)
        m_nData = ToSlot(new (std::nothrow) UTime(*SlotAs<UTime>(other.m_nData)));
    else if (m_eDataRole == DateTimeRole)
        m_nData = ToSlot(new (std::nothrow) DateTimeFormat(*SlotAs<DateTimeFormat>(other.m_nData)));
    else if (m_eDataRole == ThumbRole)
        m_nData = ToSlot(new (std::nothrow) UThumbImage(*SlotAs<UThumbImage>(other.m_nData)));
    else if (m_eDataRole == ThumbBodyMarkFlagRole)
        m_nData = ToSlot(UBodyMarkPattern::CopyOf(*SlotAs<UBitPatternTransformerFacade>(other.m_nData)));
    else if (m_eDataRole == CustomAutoDefineRole)
        m_nData = ToSlot(new (std::nothrow) UCustomAutoDefineDataSet(*SlotAs<UCustomAutoDefineDataSet>(other.m_nData)));
    else
        m_nData = other.m_nData;
}

void UVariant::SetOwnedText(DataRole role, const char* text)
{
    ReleaseData();
    m_eDataRole = role;
    m_nData = ToSlot(CopyText(text));
}

void UVariant::SetText(const char* text)
{
    SetOwnedText(TextRole, text);
}

void UVariant::SetIconFile(const char* name)
{
    SetOwnedText(IconFileRole, name);
}

void UVariant::SetThumbDescription(const char* text)
{
    SetOwnedText(ThumbDescriptionRole, text);
}

void UVariant::SetHighlightText(const char* text)
{
    SetOwnedText(HighlightTextRole, text);
}

void UVariant::SetValue(int64_t value)
{
    ReleaseData();
    m_eDataRole = ValueRole;
    m_nData = value;
}

void UVariant::SetDouble(double value)
{
    ReleaseData();
    m_eDataRole = DoubleRole;
    m_nData = ToSlot(new (std::nothrow) double(value));
}

void UVariant::SetDate(const UDate& date, ULocale::SHORT_DATE_FORMAT)
{
    // The format is not read back from a day value.
    ReleaseData();
    m_eDataRole = DateRole;
    m_nData = ToSlot(new (std::nothrow) UDate(date));
}

void UVariant::SetDateTime(const UDateTime& dateTime, ULocale::SHORT_DATE_FORMAT format)
{
    ReleaseData();
    m_eDataRole = DateTimeRole;
    m_nData = ToSlot(new (std::nothrow) DateTimeFormat{dateTime.Date(), dateTime.Time(), format});
}

void UVariant::SetChecked(bool checked)
{
    ReleaseData();
    m_eDataRole = CheckedRole;
    m_nData = checked ? 1 : 0;
}

void UVariant::SetPreparing(bool preparing)
{
    ReleaseData();
    m_eDataRole = PreparingRole;
    m_nData = preparing ? 1 : 0;
}

void UVariant::SetCompareDataRole(DataRole role)
{
    ReleaseData();
    m_eDataRole = CompareDataRole;
    m_nData = role;
}

void UVariant::SetThumbFile(const char* fileName, bool secondFlag, bool pictureFlag)
{
    ReleaseData();
    m_eDataRole = ThumbRole;
    m_nData = ToSlot(new (std::nothrow) UThumbImage(fileName, secondFlag, pictureFlag));
}

void UVariant::SetThumbBodyMarkFlag(UBitPatternTransformerFacade& facade)
{
    ReleaseData();
    m_eDataRole = ThumbBodyMarkFlagRole;
    m_nData = ToSlot(UBodyMarkPattern::CopyOf(facade));
}

void UVariant::SetCustomAutoDefineDataSet(UCustomAutoDefineDataSet* set)
{
    ReleaseData();
    m_eDataRole = CustomAutoDefineRole;
    m_nData = ToSlot(set);
}

void UVariant::UpdateThumbImage(UThumbImage* thumb)
{
    m_eDataRole = ThumbRole;
    m_nData = ToSlot(thumb);
}

void UVariant::SetThumbImage(UImage* picture, bool flag)
{
    if (m_eDataRole != ThumbRole || m_nData == 0)
    {
        delete picture;
        ZUF_ASSERT(false);
        return;
    }
    SlotAs<UThumbImage>(m_nData)->SetThumbImage(picture, flag);
}

double UVariant::AsDouble() const
{
    // Read without a kind check, an inline integer would be taken for a
    // pointer.
    if (m_eDataRole != DoubleRole || m_nData == 0)
    {
        Report("DoubleRole==mDataRole && data");
        return 0.0;
    }
    return *SlotAs<double>(m_nData);
}

DateTimeFormat* UVariant::AsDateTime() const
{
    if (m_eDataRole != DateTimeRole || m_nData == 0)
    {
        Report("DateTimeRole==mDataRole && data");
        return nullptr;
    }
    return SlotAs<DateTimeFormat>(m_nData);
}

bool UVariant::AsBool() const
{
    if (m_eDataRole != CheckedRole && m_eDataRole != PreparingRole)
        Report("CheckedRole==mDataRole || PreparingRole==mDataRole");
    return m_nData == 1;
}

DataRole UVariant::AsCompareDataRole() const
{
    if (m_eDataRole != CompareDataRole)
        Report("CompareDataRole==mDataRole");
    return static_cast<DataRole>(m_nData);
}

UThumbImage* UVariant::AsThumb() const
{
    if (m_eDataRole != ThumbRole)
        Report("ThumbRole==mDataRole");
    return SlotAs<UThumbImage>(m_nData);
}

UBitPatternTransformerFacade* UVariant::AsBodyMakeFlag() const
{
    if (m_eDataRole != ThumbBodyMarkFlagRole)
    {
        Report("ThumbBodyMarkFlagRole==mDataRole");
        return nullptr;
    }
    return SlotAs<UBitPatternTransformerFacade>(m_nData);
}

UCustomAutoDefineDataSet* UVariant::AsCustomAutoDefineDataSet() const
{
    if (m_eDataRole != CustomAutoDefineRole)
        Report("CustomAutoDefineRole==mDataRole");
    return SlotAs<UCustomAutoDefineDataSet>(m_nData);
}

const char* UVariant::AsString() const
{
    m_TextCache.clear();
    if (IsTextKind(m_eDataRole))
    {
        if (const char* text = SlotAs<const char>(m_nData))
            m_TextCache = text;
    }
    else if (m_eDataRole == ValueRole)
        m_TextCache = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(m_nData & 0xFFFFFFFF)));
    else if (m_nData != 0 && (m_eDataRole == DateRole || m_eDataRole == TimeRole || m_eDataRole == DateTimeRole))
    {
        // The converter's texts are new arrays of the caller's.
        char* text = nullptr;
        if (m_eDataRole == DateRole)
            text = UDateConvertor::BuildDate(*SlotAs<UDate>(m_nData), DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
        else if (m_eDataRole == TimeRole)
        {
            if (SlotAs<UTime>(m_nData)->IsValid())
                text = UDateConvertor::BuildTime(*SlotAs<UTime>(m_nData));
        }
        else
        {
            const DateTimeFormat* f = SlotAs<DateTimeFormat>(m_nData);
            if (f->m_Date.IsValid() && f->m_Time.IsValid())
                text = UDateConvertor::BuildDateTime(UDateTime(f->m_Date, f->m_Time), DATE_STR_YEAR4,
                                                     ULocale::SLASH_SEPARATOR);
        }
        if (text != nullptr)
            m_TextCache = text;
        delete[] text;
    }
    return m_TextCache.c_str();
}

bool UVariant::operator<(const UVariant& other) const
{
    if (m_eDataRole != other.m_eDataRole)
        return false;
    switch (m_eDataRole)
    {
    case TextRole:
    case TipRole:
    case IconFileRole:
    case ThumbDescriptionRole:
    {
        const char* a = SlotAs<const char>(m_nData);
        const char* b = SlotAs<const char>(other.m_nData);
        return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") < 0;
    }
    case ValueRole:
    case CheckedRole:
    case PreparingRole:
        return m_nData < other.m_nData;
    case DoubleRole:
    {
        const double* a = SlotAs<double>(m_nData);
        const double* b = SlotAs<double>(other.m_nData);
        return a != nullptr && b != nullptr && *b - *a > 0.000001;
    }
    case DateRole:
    {
        const UDate* a = SlotAs<UDate>(m_nData);
        const UDate* b = SlotAs<UDate>(other.m_nData);
        return a != nullptr && b != nullptr && a->GetJulian() < b->GetJulian();
    }
    case TimeRole:
    {
        const UTime* a = SlotAs<UTime>(m_nData);
        const UTime* b = SlotAs<UTime>(other.m_nData);
        return a != nullptr && b != nullptr && a->GetMSecond() < b->GetMSecond();
    }
    case DateTimeRole:
    {
        const DateTimeFormat* a = SlotAs<DateTimeFormat>(m_nData);
        const DateTimeFormat* b = SlotAs<DateTimeFormat>(other.m_nData);
        return a != nullptr && b != nullptr && UDateTime(a->m_Date, a->m_Time) < UDateTime(b->m_Date, b->m_Time);
    }
    case ThumbRole:
    {
        // One order for thumbnails: no name first, then names in falling
        // byte order.
        const UThumbImage* a = SlotAs<UThumbImage>(m_nData);
        const UThumbImage* b = SlotAs<UThumbImage>(other.m_nData);
        const char* na = a != nullptr && a->GetFileName() != nullptr ? a->GetFileName() : "";
        const char* nb = b != nullptr && b->GetFileName() != nullptr ? b->GetFileName() : "";
        if (*na == '\0' || *nb == '\0')
            return *na == '\0' && *nb != '\0';
        return std::strcmp(na, nb) > 0;
    }
    default:
        return false;
    }
}
