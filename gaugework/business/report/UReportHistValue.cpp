/*
 * Builds history values from two sources, the open exam's store record or an item read from a
 * file, and brings both to the same fields so that they can share one list. ExamTimeOf supplies
 * the time for the open exam, while a file item brings its own. MergeExamRuns then condenses such
 * a list by averaging neighbours of the same exam.
 */
#include "UReportHistValue.h"

#include "UDBData.h"
#include "UMeasDBData.h"
#include "UMeasItemData.h"
#include "UMeasPatientInfoDataDef.h"

#include <cstdlib>

UReportHistValue UReportHistValue::FromOpenStore(const UMeasDBData& record, const UMeasPatientInfoDataDef& info)
{
    UReportHistValue value;
    value.m_nId = -1;
    value.m_nSeriesIndex = info.m_nExamIndex;
    value.m_nUnit = record.GetUnit();
    // The detour through float rounds the value, so text "0.1" becomes about 0.100000001; text
    // without a leading number gives 0.
    value.m_dValue = static_cast<double>(static_cast<float>(std::strtod(record.GetValueStr().c_str(), nullptr)));
    value.m_nCode1 = record.GetValueType();
    value.m_nCode2 = record.GetValidFlag();
    value.m_nExamTime = ExamTimeOf(info);
    return value;
}

UReportHistValue UReportHistValue::FromItemData(const UMeasItemData& item)
{
    UReportHistValue value;
    value.m_nId = item.m_nFirst;
    value.m_nSeriesIndex = item.m_nExamNo;
    value.m_nUnit = item.m_nUnit;
    value.m_dValue = item.m_fValue;
    value.m_nCode1 = item.m_nSecond;
    value.m_nCode2 = item.m_nSequence;
    value.m_nExamTime = item.m_nTime;
    value.m_nReserved = item.m_nValue;
    value.m_strText = item.m_strValue;
    return value;
}

int64_t UReportHistValue::ExamTimeOf(const UMeasPatientInfoDataDef& info)
{
    UDBDateTimeData exam;
    info.GetExamDateTime(exam);
    if (!exam.HasValue())
        return 0;
    // Widened before multiplying because the product exceeds 32 bits: day 2460000 plus 1000 ms
    // gives 212544000001000, and ExamDay divides back to 2460000.
    return static_cast<int64_t>(exam.GetValue().Date().GetJulian()) * s_nMsPerDay +
           exam.GetValue().Time().GetMSecond();
}

// Only neighbours are joined and the list is not sorted: exams 5, 5, 7, 5 with values 2, 4, 9, 6
// give 3, 9, 6 for exams 5, 7, 5. An empty list gives an empty result.
std::vector<UReportHistValue> UReportHistValue::MergeExamRuns(const std::vector<UReportHistValue>& vec_list)
{
    std::vector<UReportHistValue> vec_values;
    size_t n_start = 0;
    while (n_start < vec_list.size())
    {
        size_t n_end = n_start + 1;
        double d_sum = vec_list[n_start].m_dValue;
        while (n_end < vec_list.size() && vec_list[n_end].m_nSeriesIndex == vec_list[n_start].m_nSeriesIndex)
            d_sum += vec_list[n_end++].m_dValue;
        // All fields but the value, the text included, stay those of the first entry. A run holds
        // at least one entry, so the divisor is never 0.
        UReportHistValue merged = vec_list[n_start];
        merged.m_dValue = d_sum / static_cast<double>(n_end - n_start);
        vec_values.push_back(merged);
        n_start = n_end;
    }
    return vec_values;
}
