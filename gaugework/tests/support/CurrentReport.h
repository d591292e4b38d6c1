#pragma once

// The report of the open exam (patient 1, study 2, series 5, the exam open
// in the store) made the report data handlers' current one, as a report
// application's basic handler would make it; closing deletes it and clears
// the pointer. Tests of handlers over a report hold one.

#include "UGUID.h"
#include "UMeasPatientInfoDataDef.h"
#include "UReportDataManagerV2.h"
#include "URptDataHandlerBase.h"

#include <cstdint>

namespace meas_test
{
class CurrentReport
{
public:
    CurrentReport() = default;
    ~CurrentReport() { Close(); }
    CurrentReport(const CurrentReport&) = delete;
    CurrentReport& operator=(const CurrentReport&) = delete;

    UReportDataManagerV2* Open(int32_t n_fetus, const UMeasPatientInfoDataDef& info)
    {
        Close();
        m_pReport = new UReportDataManagerV2(nullptr, UGUID(0), 1, 2, 5, 5, n_fetus, "", info);
        URptDataHandlerBase::SetCurrentReportDataManager(m_pReport);
        return m_pReport;
    }
    // A record of the exam with nothing but its series index.
    static UMeasPatientInfoDataDef ExamRecord()
    {
        UMeasPatientInfoDataDef info;
        info.m_nExamIndex = 5;
        return info;
    }
    void Close()
    {
        if (URptDataHandlerBase::GetCurrentReportDataManager() == m_pReport)
            URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
        delete m_pReport;
        m_pReport = nullptr;
    }
    UReportDataManagerV2* Get() const { return m_pReport; }

private:
    UReportDataManagerV2* m_pReport = nullptr;
};
} // namespace meas_test
