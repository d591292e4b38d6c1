#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UMeasDBData;
class UMeasItemData;
class UMeasPatientInfoDataDef;

// One stored value of one exam, as the host's report accessor hands it
// over: the exam, the unit and value, two codes of the stored record that
// travel with it, the exam time (Julian day x 86 400 000 plus the
// milliseconds of the time of day) and the formatted text.
class GAUGEWORK_EXPORT UReportHistValue
{
public:
    static constexpr int64_t s_nMsPerDay = 86400000;

    int32_t m_nId = -1;
    int32_t m_nSeriesIndex = -1;
    int32_t m_nUnit = 0;
    double m_dValue = 0.0;
    int32_t m_nCode1 = 0;
    int32_t m_nCode2 = 0;
    int64_t m_nExamTime = 0;
    int32_t m_nReserved = 0;
    std::string m_strText;

    bool operator==(const UReportHistValue&) const = default;

    // The Julian day of the exam.
    int32_t ExamDay() const { return static_cast<int32_t>(m_nExamTime / s_nMsPerDay); }

    // The open exam's value read from its store: the exam of the store's
    // patient record and its exam time, the record's unit, value text (read
    // through single precision), value type and valid flag; id -1, no text.
    static UReportHistValue FromOpenStore(const UMeasDBData& record, const UMeasPatientInfoDataDef& info);
    // A value read from an earlier exam's store file, field by field.
    static UReportHistValue FromItemData(const UMeasItemData& item);
    // Values of one exam next to each other become one value: the first of
    // the run with the mean of the run. Every run counts, whatever its exam
    // number and wherever it stands in the list.
    static std::vector<UReportHistValue> MergeExamRuns(const std::vector<UReportHistValue>& vec_list);
    // The exam time of a patient record's exam date and time; 0 without one.
    static int64_t ExamTimeOf(const UMeasPatientInfoDataDef& info);
};
