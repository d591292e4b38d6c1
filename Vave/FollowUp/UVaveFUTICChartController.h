#pragma once

#include "UVaveFUChartController.h"
#include "UVaveFURoiData.h"

#include <map>
#include <string>

// The model of the time-intensity curve chart: per exam taking part its
// region records (sharing the curves of the exam records, which outlive
// it), one region shown at a time, and whether the curve and the fitted
// curve are shown.
class UVaveFUTICChartController : public UVaveFUChartController
{
public:
    UVaveFUTICChartController(UVaveFUManager* manager, int32_t type);
    ~UVaveFUTICChartController() override;

    // Renews the curves; the states and values stay.
    void Refresh() override;
    // Checking shows that region only; unchecking is the base's.
    void SetRoiChecked(int32_t roiIndex, bool checked) override;
    bool Save(UDataTree* tree, UFile* raw) override;
    bool Load(const UDataTree* tree, UFile* raw) override;

    void SetTICChecked(bool checked);
    void SetFITChecked(bool checked);
    bool IsTICChecked() const { return m_bTICChecked; }
    bool IsFITChecked() const { return m_bFITChecked; }
    const std::map<std::string, std::map<int32_t, UVaveFURoiData>>& GetCurves() const { return m_Curves; }

private:
    void BuildCurves();

    bool m_bTICChecked = false;
    bool m_bFITChecked = true;
    std::map<std::string, std::map<int32_t, UVaveFURoiData>> m_Curves;
};
