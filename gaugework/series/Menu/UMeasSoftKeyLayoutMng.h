#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <functional>
#include <map>

class UMeasStudyDesc;

// Which parameter soft keys (multi-function buttons) a study shows, and
// where: each layout lists (column, parameter) pairs; the keys that apply
// to the study fill their column from the top, five places per row.
class GAUGEWORK_EXPORT UMeasSoftKeyLayoutMng
{
public:
    struct UMeasSoftKeyLayout
    {
        int32_t nColumn;
        int32_t nParamId;
    };

    static void QueryKeys(bool b_app_package, UMeasStudyDesc* p_desc, std::map<int32_t, int32_t>& map_keys);
    static void QueryAutoEFKeys(UMeasStudyDesc* p_desc, std::map<int32_t, int32_t>& map_keys);
    static void QueryTouchPadEditModeKeys(std::map<int32_t, int32_t>& map_keys);
    // Lays out the accepted entries of a layout into position -> parameter.
    static void CalcLayout(const UMeasSoftKeyLayout* p_layout, int32_t n_count, std::map<int32_t, int32_t>& map_keys,
                           UMeasStudyDesc* p_desc);
    // The same placement, with the test of which entries are accepted given.
    static void CalcLayout(const UMeasSoftKeyLayout* p_layout, int32_t n_count, std::map<int32_t, int32_t>& map_keys,
                           const std::function<bool(int32_t)>& accepted);
    // Whether a parameter key applies to the study now.
    static bool IsEnabled(int32_t n_param_id, UMeasStudyDesc* p_desc);

    static const UMeasSoftKeyLayout s_GeneralLayout[8];
    static const UMeasSoftKeyLayout s_AppPackageLayout[12];
    static const UMeasSoftKeyLayout s_AutoEFLayout[6];

private:
    // Whether the function library reports the parameter's host function
    // disabled.
    static bool IsDisable(int32_t n_param_id);
    static bool CanAdjustFrame();
};
