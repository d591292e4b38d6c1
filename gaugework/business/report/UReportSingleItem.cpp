/*
 * Implements the base report line: its copying, its sole ownership of a qualifier, its stored
 * results and the reading of its mean method. Both copy operations go through CopyFields, which
 * gives the new line a qualifier of its own. The mean method is one number read two ways, as a
 * result index for raw values and as a display text.
 */
#include "UReportSingleItem.h"

#include "UException.h"
#include "UMeasQualifier.h"
#include "UMeasUtility4App.h"

namespace
{
// The item type of a calculated line, whose method reads as a calculation
// order.
constexpr int32_t kCalcItemType = 9;
} // namespace

UReportSingleItem::UReportSingleItem(int32_t n_id) : m_nId(n_id) {}

UReportSingleItem::UReportSingleItem(const UGUID& uid) : m_Guid(uid) {}

UReportSingleItem::UReportSingleItem(const UReportSingleItem& other) { CopyFields(other); }

UReportSingleItem& UReportSingleItem::operator=(const UReportSingleItem& other)
{
    // Self-assignment has nothing to copy and is skipped.
    if (this != &other)
    {
        CopyFields(other);
        // Parameters are copied here and not in CopyFields, so the copy constructor does not carry
        // them over.
        m_Params = other.m_Params;
    }
    return *this;
}

UReportSingleItem::~UReportSingleItem() = default;

// Copies field by field because the qualifier's unique_ptr rules out a default copy. A new field
// must be added here or copies will lack it.
void UReportSingleItem::CopyFields(const UReportSingleItem& other)
{
    m_nMaxSaveTimes = other.m_nMaxSaveTimes;
    m_nId = other.m_nId;
    m_Guid = other.m_Guid;
    m_nItemType = other.m_nItemType;
    m_strCaption = other.m_strCaption;
    // Never shared: each line destroys its own qualifier.
    if (other.m_pQualifier)
        m_pQualifier = std::make_unique<UMeasQualifier>(other.m_pQualifier->GetQualifier());
    else
        m_pQualifier.reset();
    m_vecResultItems = other.m_vecResultItems;
    m_nMeanMethod = other.m_nMeanMethod;
    m_bMaternalData = other.m_bMaternalData;
    m_strMaternalCaption = other.m_strMaternalCaption;
    m_bAnalyze = other.m_bAnalyze;
    m_nItemLevel = other.m_nItemLevel;
    m_bLRProperty = other.m_bLRProperty;
    m_strUnit = other.m_strUnit;
    m_vecHeaderData = other.m_vecHeaderData;
}

// Takes ownership, so the pointer must come from new and have no other owner; null clears the
// qualifier.
void UReportSingleItem::SetMeasQualifier(UMeasQualifier* p_qualifier)
{
    // Resetting to the pointer already held would delete it and leave it dangling.
    if (p_qualifier != m_pQualifier.get())
        m_pQualifier.reset(p_qualifier);
}

void UReportSingleItem::ClearMeasQualifier() { m_pQualifier.reset(); }

void UReportSingleItem::SetResultItem(const UMeasDBData& data)
{
    m_vecResultItems.push_back(data);
    // Only the stored copy gets the raised index: a record with index 0 is kept as 1.
    m_vecResultItems.back().SetIndex(data.GetIndex() + 1);
}

UMeasResultIndexConvert::UMeasResultIndex UReportSingleItem::GetRawMeasMeanMethod()
{
    switch (m_nMeanMethod)
    {
    case MEAN_USE_LATEST:
        return UMeasResultIndexConvert::RESULT_INDEX_LAST;
    case MEAN_USE_AVERAGE:
        return UMeasResultIndexConvert::RESULT_INDEX_AVERAGE;
    // Maximum and minimum share one index, so the result does not tell which of them was chosen.
    case MEAN_USE_MAX:
    case MEAN_USE_MIN:
        return UMeasResultIndexConvert::RESULT_INDEX_DISPLAY_METHOD;
    default:
        // An unknown method is reported and then treated as the latest value.
        UException::Assert("false", "", __FILE__, __LINE__);
        return UMeasResultIndexConvert::RESULT_INDEX_LAST;
    }
}

std::string UReportSingleItem::GetMeasMeanMethod() const
{
    if (m_nItemType == kCalcItemType)
        return UMeasUtility4App::GetStringByCalcMethod(m_nMeanMethod);
    return UMeasUtility4App::GetStringByMethod(m_nMeanMethod);
}

// A stored -1 counts as not set, the same as a missing key; 0 counts as set.
bool UReportSingleItem::HasParameter(int32_t n_key) const { return m_Params.has(n_key) && m_Params.get(n_key) != -1; }

int32_t UReportSingleItem::getParameter(int32_t n_key) const { return m_Params.get(n_key); }
