/*
 * Answers trend and comparison queries against one earlier exam's store through a database service
 * that the object owns. Item queries share one helper, which reads the matching rows and hands
 * each to a callback that builds a record or collects a qualifier. What the report showed is
 * settled by fallbacks: velocity items take their own path, then a method stored with the exam
 * counts, then the item's definition. Without a service no rows are found, and the report question
 * falls to the definitions, or to -1 for a velocity item.
 */
#include "UMeasHistTable.h"

#include "UBaseMeasItemDefEx.h"
#include "UDateTime.h"
#include "UException.h"
#include "UMeasCodes.h"
#include "UMeasDBData.h"
#include "UMeasDBService.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"

namespace
{
constexpr const char* kAnyQualifier = "undefined";

// Kind bits of an item definition.
constexpr std::int32_t kMeasuredBit = 2;
constexpr std::int32_t kCalculatedBit = 4;

// A velocity item's answer: either a mean method or the sequence of one
// stored value.
struct VasAnswer
{
    bool bSequence = false;
    // A mean method while bSequence is false, a stored sequence from 0 to 5 when it is true.
    std::int32_t nValue = MEAN_USE_AVERAGE;
};

// The report code of a mean method: -2, -1, -7, -6 for methods 0 to 3,
// -8 for any other.
std::int32_t CodeOfMethod(std::int32_t n_method)
{
    return UMeasDBService::GetIndexByMethod(static_cast<UMeasMeanMethod>(n_method));
}
} // namespace

UMeasHistTable::UMeasHistTable(const char* sz_path)
{
    // A null or empty path leaves the service null, so each method that uses it has to test for
    // that first.
    if (sz_path != nullptr && sz_path[0] != '\0')
        m_pService = new UMeasDBService(sz_path);
}

UMeasHistTable::~UMeasHistTable() { delete m_pService; }

bool UMeasHistTable::HasData() const { return m_pService != nullptr && m_pService->HasDataInDB(); }

std::int32_t UMeasHistTable::GetMeasItemList(const char* sz_qualifier, std::set<std::int32_t>& set_items) const
{
    std::vector<std::int32_t> vec_ids;
    if (m_pService != nullptr && m_pService->GetDataIdList(vec_ids, sz_qualifier != nullptr ? sz_qualifier : kAnyQualifier))
        set_items.insert(vec_ids.begin(), vec_ids.end());
    // The count includes ids the caller had put in before: a set holding 7 that is given 7 and 9
    // answers 2, and a failed read answers the old size.
    return static_cast<std::int32_t>(set_items.size());
}

template <typename Append>
void UMeasHistTable::ReadItemRows(std::int32_t n_item_id, const char* sz_qualifier, const Append& append)
{
    if (m_pService == nullptr)
        return;
    std::vector<UMeasDBData> vec_rows;
    bool b_read = false;
    // Null means no filter, so a null pointer goes to the service; any text, even an empty one,
    // becomes a parsed qualifier that filters.
    if (sz_qualifier != nullptr)
    {
        UMeasQualifier qualifier(sz_qualifier);
        qualifier.ParseQualifierString();
        b_read = m_pService->GetDataList(vec_rows, n_item_id, &qualifier);
    }
    else
    {
        b_read = m_pService->GetDataList(vec_rows, n_item_id, nullptr);
    }
    // Rows of a failed read are dropped whole, so the caller's container stays as it was.
    if (!b_read)
        return;
    for (const UMeasDBData& row : vec_rows)
        append(row);
}

void UMeasHistTable::GetMeasData(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_exam_no,
                                 const UDateTime& exam_time, std::vector<UMeasItemData>& vec_data)
{
    const std::int64_t n_time = UMeasItemData::ExamTime(exam_time);
    ReadItemRows(n_item_id, sz_qualifier,
                 [&](const UMeasDBData& row) { vec_data.emplace_back(row, n_exam_no, n_time, true); });
}

void UMeasHistTable::GetMeasData(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_exam_no,
                                 const UDateTime& exam_time, std::vector<UMeasItemData*>& vec_data)
{
    const std::int64_t n_time = UMeasItemData::ExamTime(exam_time);
    ReadItemRows(n_item_id, sz_qualifier,
                 [&](const UMeasDBData& row) { vec_data.push_back(new UMeasItemData(row, n_exam_no, n_time, false)); });
}

void UMeasHistTable::GetQualifierById(std::int32_t n_item_id, std::set<std::string>& set_qualifiers)
{
    ReadItemRows(n_item_id, nullptr, [&](const UMeasDBData& row) { set_qualifiers.insert(row.GetQualifier()); });
}

std::int32_t UMeasHistTable::GetMeasItemRptMethod(std::int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    std::int32_t n_op_id = -1;
    if (UMeasDefFacade::GetVelResult2InstanceOpId(n_item_id, n_op_id))
        return GetVasItemRptMethod(n_item_id, p_qualifier);
    UMeasMeanMethod e_method = MEAN_USE_LATEST;
    if (m_pService != nullptr && m_pService->GetMeasMethod(e_method, n_item_id, p_qualifier))
        return CodeOfMethod(e_method);
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UBaseMeasItemDefEx* p_item = p_defs != nullptr ? p_defs->GetItemById(n_item_id) : nullptr;
    if (p_item == nullptr)
        return MEAS_DB_INDEX_LATEST;
    // An item with both bits set counts as measured. The definition's method is returned as it
    // stands, without the mapping of CodeOfMethod, so it has to be a report code already.
    if ((p_item->GetType() & kMeasuredBit) != 0)
        return p_item->GetMeasMethod();
    if ((p_item->GetType() & kCalculatedBit) != 0)
        return MEAS_DB_INDEX_AVERAGE;
    return MEAS_DB_INDEX_LATEST;
}

std::int32_t UMeasHistTable::GetVasItemRptMethod(std::int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    std::int32_t n_op_id = -1;
    if (m_pService == nullptr || !UMeasDefFacade::GetVelResult2InstanceOpId(n_item_id, n_op_id))
        return -1;
    // With the reference item and its method: the method itself when it is
    // the average or the item is its own reference, else the sequence of
    // the reference's final value when the report shows the reference.
    auto answer_for = [&](std::int32_t n_ref, std::int32_t n_method, VasAnswer& answer) {
        // Example: a reference other than the item, with the maximum method and a final value of
        // sequence 3, gives {true, 3}; with the average it gives {false, average} and no value is
        // read. A false return leaves the answer untouched.
        if (n_method == MEAN_USE_AVERAGE || n_ref == n_item_id)
        {
            answer = VasAnswer{false, n_method};
            return true;
        }
        UMeasDBData final_value;
        if (!m_pService->IsItemDisplayInReport(n_ref) ||
            !m_pService->GetDataByMethod(final_value, n_ref, p_qualifier, static_cast<UMeasMeanMethod>(n_method)))
            return false;
        answer = VasAnswer{true, final_value.GetIndex()};
        return true;
    };
    VasAnswer answer;
    std::int32_t n_ref = -1;
    UMeasMeanMethod e_method = MEAN_USE_LATEST;
    // The order matters: the first call finds the reference that the later ones need. A stored
    // reference has to be shown in the report even for the average, a test that answer_for makes
    // only for other methods.
    const bool b_stored = m_pService->GetMeasOpMethodRefItem(n_ref, n_op_id, p_qualifier) &&
                          m_pService->GetMeasMethod(e_method, n_ref, p_qualifier) &&
                          m_pService->IsItemDisplayInReport(n_ref) && answer_for(n_ref, e_method, answer);
    if (!b_stored)
    {
        std::int32_t n_default_ref = -1;
        std::int32_t n_old_method = 0;
        // The default reference comes with a method in the old numbering, which is translated
        // before use. Without such a reference, or when answer_for refuses it, the average stands.
        if (!UMeasDefFacade::GetVasInstanceOp2RefMethod(n_op_id, n_default_ref, n_old_method))
            answer = VasAnswer{false, MEAN_USE_AVERAGE};
        else if (!answer_for(n_default_ref, UMeasDBService::GetMethodByOldIndex(n_old_method), answer))
            answer = VasAnswer{false, MEAN_USE_AVERAGE};
    }
    if (answer.bSequence)
    {
        const std::int32_t n_data_index = answer.nValue;
        // Sequences share the return value with the method codes, which are negative; the range 0
        // to 5 keeps the two apart.
        ZUF_ASSERT(0 <= n_data_index && n_data_index < 6);
        return n_data_index;
    }
    return CodeOfMethod(answer.nValue);
}
