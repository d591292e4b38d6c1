#pragma once

#include "FloatPoint.h"
#include "GaugeworkExport.h"
#include "UDate.h"
#include "UFLCCurveData.h"
#include "UReportHistValue.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UReportDataManagerV2;

// Fills an empty map with the fixed palette of follicle curves (keys 0 to
// 19, colour texts "#RRGGBB"); a filled map is left as it is. Report pages
// and the follicle outline take their colours from it too.
GAUGEWORK_EXPORT void InitCurveColorMap(std::map<int32_t, std::string>& map_colours);

// Turns the automatic follicle measurements of the patient's exams in the
// cycle window after the last menstrual period into one curve per follicle
// position and item (follicle size 131855, volume 131856) for each side.
// Earlier exams come from the host's report accessor (none without one),
// the open exam from the report's store. It reads only. Main task only.
class GAUGEWORK_EXPORT UFLCGraphDataProvider
{
public:
    static constexpr int32_t s_nNumberItem = 132152;
    static constexpr int32_t s_nSizeItem = 131855;
    static constexpr int32_t s_nVolumeItem = 131856;
    static constexpr int32_t s_nPositions = 20;

    // Reads the LMP of the report store's patient record (empty without a
    // store or an LMP).
    explicit UFLCGraphDataProvider(UReportDataManagerV2* p_manager);

    const UDate& GetLMP() const { return m_LMP; }
    // The size and volume curves of the side (1 left, 2 right) by item id.
    void GetSideFollicleCurves(int32_t n_side, std::map<int32_t, UFLCCurveData>& map_out);
    // The item's values of the exams in the cycle window, sorted by exam
    // time, the open exam's value with its text.
    void GetItemValues(const std::string& str_qualifier, int32_t n_item_id, std::vector<UReportHistValue>& vec_values);
    // One point per exam day: the day's values in the unit, each brought to
    // the unit's decimals, and their mean when the day has several.
    static void ToDayAveragePoints(const std::vector<UReportHistValue>& vec_values, std::vector<FloatPoint>& vec_points,
                                   int32_t n_unit);

private:
    void AddOpenExamValue(std::vector<UReportHistValue>& vec_values, int32_t n_item_id, const std::string& str_qualifier);
    // The qualifier of a follicle position (0 to 19) of the side.
    static std::string PositionQualifier(int32_t n_side, int32_t n_position);

    UReportDataManagerV2* m_pManager = nullptr;
    UDate m_LMP;
};
