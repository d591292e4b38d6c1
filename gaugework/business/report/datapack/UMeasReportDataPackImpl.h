#pragma once

#include "UMeasReportDataPackBase.h"

class UReportDataManagerV2;

// The report data pack of one report view: builds the report data of the
// manager's displayed module and hands it to the program node by node.
// Only its entry and its stop request are here so far; the collection of
// the worksheet and history data comes with the report data packs, and
// until then a build delivers no data.
class GAUGEWORK_EXPORT UMeasReportDataPackImpl : public UMeasReportDataPackBase
{
public:
    explicit UMeasReportDataPackImpl(UReportDataManagerV2* p_manager) : m_pRptDataMng(p_manager) {}
    ~UMeasReportDataPackImpl() override;

    // Builds the report data of the manager's displayed module.
    void BuildReportData();
    // Asks the data collection of the pack to stop: raises the data-thread
    // stop flag of the manager its collection works on, which the
    // collection polls. Returns at once.
    void StopDataCollect();

    UReportDataManagerV2* GetReportDataManager() const { return m_pRptDataMng; }

private:
    UReportDataManagerV2* m_pRptDataMng = nullptr;
};
