#pragma once

#include "GaugeworkExport.h"
#include "UDate.h"
#include "UIVFGraphInfo.h"
#include "UIVFGraphLists.h"
#include "UReportDataHandleInterface.h"

#include <cstdint>
#include <memory>
#include <vector>

class UDBInterface;
class UIVFGraphDataProvider;
class UReportDataManagerV2;

// The fertility graphs of a patient's history report, without layout: the
// uterus and the follicle diameter graphs in one list, the endometrium and
// the follicle volume graphs in another, built when the interface is made.
// Without an open measurement store there is no data provider and both
// lists stay empty.
//
// Copies share the provider. Main task only.
class GAUGEWORK_EXPORT UIVFHistoryInterfaceForApp
{
public:
    using GraphList = std::vector<UIVFGraphInfo>;

    explicit UIVFHistoryInterfaceForApp(UReportDataManagerV2* p_manager);
    ~UIVFHistoryInterfaceForApp();
    UIVFHistoryInterfaceForApp(const UIVFHistoryInterfaceForApp&) = default;
    UIVFHistoryInterfaceForApp& operator=(const UIVFHistoryInterfaceForApp&) = default;

    // -1 without an LMP, else its Julian day.
    void GetPatientLMPValue(int& n_day) const;
    void InitBasicPatInfo();
    void GetSourceTrendData();
    void GetAllFollicleData(int n_side, GraphList& vec_diameters, GraphList& vec_volumes, bool b_automatic);
    int GetAllItemsNum() const { return static_cast<int>(m_vecDiameterGraphs.size() + m_vecVolumeGraphs.size()); }

    const GraphList& GetDiameterGraphs() const { return m_vecDiameterGraphs; }
    const GraphList& GetVolumeGraphs() const { return m_vecVolumeGraphs; }

private:
    void InitActiveDBInterface() { m_pDBInterface = m_pManagerDBInterface; }
    void ClearDataVector();

    int32_t m_nReserved = 0;
    int32_t m_nFetus = 0;
    UDBInterface* m_pDBInterface = nullptr;
    UDBInterface* m_pManagerDBInterface = nullptr;
    int32_t m_nPatientIndex = 0;
    int32_t m_nStudyIndex = 0;
    int32_t m_nSeriesIndex = 0;
    std::shared_ptr<UIVFGraphDataProvider> m_pProvider;
    // Kept and copied; the history graphs have no layout.
    TrendLayoutFunction m_fnLayout;
    UReportDataManagerV2* m_pManager = nullptr;
    UIVFGraphLists m_Lists;
    GraphList m_vecDiameterGraphs;
    GraphList m_vecVolumeGraphs;
    UDate m_LMP{-1};
};
