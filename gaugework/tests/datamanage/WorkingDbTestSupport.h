#pragma once

// What the working-database tests share: a recording recalculation handler
// installed through the creator, records to save, and a scope that puts the
// creator and the definitions back.

#include "ScopedAssertRecorder.h"
#include "UDBMeasManage.h"
#include "UMeasDBCalcHandlerBase.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace working_test
{
// What the recording handlers were told, in order, by every database.
struct HandlerLog
{
    std::vector<std::string> calls;
    std::vector<UUnivMeasData> records;
    std::vector<UDBMeasManage*> backPointers;
    int nMade = 0;
    int nDestroyed = 0;
    bool bPatientAnswer = true;
};

inline HandlerLog& Log()
{
    static HandlerLog s_log;
    return s_log;
}

class RecordingHandler : public UMeasDBCalcHandlerBase
{
public:
    // The id the handler reports as computed again.
    static constexpr int32_t s_nComputedId = 999;

    RecordingHandler() { ++Log().nMade; }
    ~RecordingHandler() override { ++Log().nDestroyed; }

    void HandleDBRelativeCalc(const UUnivMeasData* p_data, int32_t n_saved_index,
                              std::vector<int32_t>* p_recalculated) override
    {
        Log().backPointers.push_back(GetMeasDB());
        Log().records.push_back(*p_data);
        Log().calls.push_back("Relative " + std::to_string(p_data->m_nItemId) + " " + std::to_string(n_saved_index) +
                              (p_recalculated != nullptr ? " list" : " nolist"));
        if (p_recalculated != nullptr)
            p_recalculated->push_back(s_nComputedId);
    }
    bool HandlePatientInfoChanged(const UMeasPatientInfoDataDef* p_now,
                                  const UMeasPatientInfoDataDef* p_before) override
    {
        Log().calls.push_back("Patient " + std::to_string(p_now->m_nPatientKey) + " " +
                              std::to_string(p_before->m_nPatientKey));
        return Log().bPatientAnswer;
    }
    void HandleDataChanged(const UUnivMeasData* p_data, int32_t n_flags) override
    {
        Log().calls.push_back("Changed " + std::to_string(p_data->m_nItemId) + " " + std::to_string(n_flags));
    }
    void HandleFBPItemChanged(UMeasQualifier* p_qualifier) override
    {
        Log().calls.push_back("FBP " + p_qualifier->GetQualifier());
    }
    void ReCalcItemValue(int32_t n_item_id) override { Log().calls.push_back("ReCalc " + std::to_string(n_item_id)); }
    void CheckCalcMethodChange(bool b_with_relatives) override
    {
        Log().calls.push_back(std::string("CheckCalcMethod ") + (b_with_relatives ? "true" : "false"));
    }
};

inline UMeasDBCalcHandlerBase* MakeRecordingHandler() { return new RecordingHandler(); }
inline UMeasDBCalcHandlerBase* MakeNoHandler() { return nullptr; }

// Installs a creator for its scope, empties the log, and leaves the
// creator and the definitions as a new process has them.
class ScopedCreator
{
public:
    explicit ScopedCreator(UDBMeasManage::CalculatorCreator creator)
    {
        Log() = HandlerLog();
        UDBMeasManage::m_pCalculatorCreator = creator;
    }
    ~ScopedCreator()
    {
        UDBMeasManage::m_pCalculatorCreator = nullptr;
        Log() = HandlerLog();
    }
    ScopedCreator(const ScopedCreator&) = delete;
    ScopedCreator& operator=(const ScopedCreator&) = delete;
};

// A record of one measured value as a controller hands it to the store.
inline UUnivMeasData ValueRecord(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value,
                                 int32_t n_first_kind = 0)
{
    UUnivMeasData data;
    data.m_nItemParam = 18;
    data.m_uid = UGUID();
    data.m_nItemId = n_item;
    data.m_strQualifier = str_qualifier;
    data.m_nMeasSequence = n_index;
    data.m_nScanMode = 0;
    data.m_bValid = true;
    UResultDataItem value;
    value.m_nKind = n_first_kind;
    value.m_nUnit = 3001;
    value.m_nValueType = 0;
    value.m_nDataFlag = 2;
    value.m_value.fValue = f_value;
    data.m_vecData.push_back(value);
    if (n_first_kind != 0)
    {
        value.m_nKind = 0;
        data.m_vecData.push_back(value);
    }
    return data;
}

inline int CountOf(const ScopedAssertRecorder& asserts, const std::string& str_condition)
{
    return static_cast<int>(std::count(asserts.Reported().begin(), asserts.Reported().end(), str_condition));
}

// "qualifier:index=value" of every row of the item, in store order.
inline std::vector<std::string> Rows(UDBMeasManage& db, int32_t n_item)
{
    std::vector<UMeasDBData> rows;
    db.GetDataById(n_item, &rows);
    std::vector<std::string> out;
    for (const UMeasDBData& row : rows)
        out.push_back(row.GetQualifier() + ":" + std::to_string(row.GetIndex()) + "=" + row.GetValueStr());
    return out;
}
} // namespace working_test
