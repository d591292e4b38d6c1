#pragma once

#include "GaugeworkExport.h"
#include "UElasExportData.h"

#include <cstdint>
#include <map>

// Collects the elastography results marked for export while one region is
// measured: per shell thickness, the metric groups to write. Thicknesses
// that agree to a tenth share one entry; entries stay in ascending order of
// thickness.
class GAUGEWORK_EXPORT UElasExportDataHandler
{
public:
    UElasExportDataHandler();
    UElasExportDataHandler(const UElasExportDataHandler& other);
    UElasExportDataHandler& operator=(const UElasExportDataHandler& other);
    virtual ~UElasExportDataHandler();

    void AddExportData(float f_shell_thickness, UElasExportMetricGroup& group);
    // On a shear-wave image only the group of the current metric goes;
    // otherwise every group of the thickness.
    void RemoveExportData(float f_shell_thickness);
    bool IsCurResultExport(float f_shell_thickness);
    bool HasValidExportData();
    // Appends the shells that hold groups to the region, in key order.
    void GetExportData(UElasMeasRegionData* p_region);

private:
    static int32_t ShellKey(float f_shell_thickness);
    static bool IsShearWave();

    std::map<int32_t, UElasExportShellGroup> m_mapShellGroup;
};
