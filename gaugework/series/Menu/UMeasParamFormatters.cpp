/*
 * Gives measurement parameters their formatters from one set of file-local objects. A table pairs
 * a parameter id with the address of such an object and a flag, and lookups scan it and hand out
 * the address, so rows can share a formatter and callers own nothing. Named accessors return some
 * of the same objects directly, without an id. The objects are set up during static
 * initialization, so code that runs in another source file's static initializers can't rely on
 * them yet.
 */
#include "UMeasParamFormatters.h"

#include "UAutoEFLayoutToStr.h"
#include "UAutoRimMethodToStr.h"
#include "UBoolToStr.h"
#include "UCPPROISizeToStr.h"
#include "UDisplayFilterToStr.h"
#include "UFetusIndexToStr.h"
#include "UIMTAngleToStr.h"
#include "UIntToStr.h"
#include "UKeenBreastToStr.h"
#include "ULocToStr.h"
#include "UMeasAppRegionToStr.h"
#include "UMeasLibToStr.h"
#include "UMeasOpTypeToStr.h"
#include "UMeasViewToStr.h"
#include "UPoleToStr.h"
#include "UPositionToStr.h"
#include "UPwScopeToStr.h"
#include "URulerToStr.h"
#include "USWElMetricTypeToStr.h"
#include "USectionToStr.h"
#include "USeekScreenToStr.h"
#include "USideToStr.h"
#include "UThickToStr.h"
#include "UWallToStr.h"

#include <iterator>

namespace
{
// Each breast list starts with a blank entry, so the first real text sits at index 1. Inserting or
// reordering texts shifts the indexes of those behind.
const char* const kBreastShape[] = {" ", "Oval", "Round", "Irregular#2"};
const char* const kBreastOrientation[] = {" ", "Parallel#1", "Not parallel"};
const char* const kBreastMargin[] = {" ",          "Circumscribed", "Not Circumscribed", "Indistinct",
                                     "Angular",    "Microlobulated", "Spiculated"};
const char* const kBreastEcho[] = {" ",          "Anechoic",   "Hyperechoic", "Complex cystic and solid",
                                   "Hypoechoic", "Isoechoic", "Heterogeneous"};
const char* const kBreastPosterior[] = {" ", "No posterior features", "Enhancement", "Shadowing#1",
                                        "Combined pattern"};
const char* const kBreastCalcification[] = {" ", "Calcifications in a mass"};
const char* const kBreastVascularity[] = {" ", "Absent#2", "Internal vascularity", "Vessels in rim"};
const char* const kBreastAssociated[] = {" ", "Skin Thickening", "Skin retraction"};
const char* const kBreastElasticity[] = {" ", "Soft#1", "Intermediate", "Hard#1"};

// Takes the array by reference so that N comes from its declaration: kBreastShape passes 4,
// kBreastMargin 7. The count follows when a text is added, and a bare pointer would not compile.
template <size_t N>
UKeenBreastToStr MakeBreast(const char* const (&texts)[N])
{
    return UKeenBreastToStr(texts, static_cast<int32_t>(N), 0);
}

const UMeasLibToStr g_MeasLibToStr;
const UMeasViewToStr g_MeasViewToStr;
// Shared by seven rows of the table (102, 111, 113, 127, 146, 147 and 148), so changing its texts
// changes all of these parameters.
const UBoolToStr g_OnOffToStr("On", "Off");
const USeekScreenToStr g_SeekScreenToStr;
const UPwScopeToStr g_PwScopeToStr;
const UFetusIndexToStr g_FetusIndexToStr;
const USideToStr g_SideToStr;
const ULocToStr g_LocToStr;
const UWallToStr g_WallToStr;
const UIMTAngleToStr g_IMTAngleToStr;
const USectionToStr g_SectionToStr;
const UPoleToStr g_PoleToStr;
const URulerToStr g_RulerToStr;
const UThickToStr g_ThickToStr;
const UAutoRimMethodToStr g_AutoRimMethodToStr;
const USWElMetricTypeToStr g_SWElMetricTypeToStr;
const UCPPROISizeToStr g_CPPROISizeToStr;
const UAutoEFLayoutToStr g_AutoEFLayoutToStr;
const UIntToStr g_PlainIntToStr;
const UMeasAppRegionToStr g_MeasAppRegionToStr;
const UMeasOpTypeToStr g_MeasOpTypeToStr;
// The text arrays hold addresses of literals and need no run-time initialization, so they are
// ready when these constructors run.
const UKeenBreastToStr g_BreastShapeToStr = MakeBreast(kBreastShape);
const UKeenBreastToStr g_BreastOrientationToStr = MakeBreast(kBreastOrientation);
const UKeenBreastToStr g_BreastMarginToStr = MakeBreast(kBreastMargin);
const UKeenBreastToStr g_BreastEchoToStr = MakeBreast(kBreastEcho);
const UKeenBreastToStr g_BreastPosteriorToStr = MakeBreast(kBreastPosterior);
const UKeenBreastToStr g_BreastCalcificationToStr = MakeBreast(kBreastCalcification);
const UKeenBreastToStr g_BreastVascularityToStr = MakeBreast(kBreastVascularity);
const UKeenBreastToStr g_BreastAssociatedToStr = MakeBreast(kBreastAssociated);
const UKeenBreastToStr g_BreastElasticityToStr = MakeBreast(kBreastElasticity);
const UDisplayFilterToStr g_DisplayFilterToStr;
const UPositionToStr g_PositionToStr;

struct ParamFormatterRow
{
    int32_t nParamId;
    // Null is a legal entry: ids 116 to 123 are known parameters without a formatter.
    const UParamToStr* pToStr;
    // Set for 124 to 126 and for the breast rows 137 to 145; handed out through the p_flag
    // argument of Find.
    bool bFlag;
};

// In the order the soft keys have always looked them up.
const ParamFormatterRow kParamFormatterRows[] = {
    {100, &g_MeasLibToStr, false},
    {101, &g_MeasViewToStr, false},
    {102, &g_OnOffToStr, false},
    {103, &g_SeekScreenToStr, false},
    {104, &g_PwScopeToStr, false},
    {105, &g_FetusIndexToStr, false},
    {106, &g_SideToStr, false},
    {107, &g_LocToStr, false},
    {108, &g_WallToStr, false},
    {154, &g_IMTAngleToStr, false},
    {109, &g_SectionToStr, false},
    {110, &g_PoleToStr, false},
    {135, &g_RulerToStr, false},
    {111, &g_OnOffToStr, false},
    {112, &g_ThickToStr, false},
    {113, &g_OnOffToStr, false},
    {114, &g_AutoRimMethodToStr, false},
    {115, &g_SWElMetricTypeToStr, false},
    {136, &g_CPPROISizeToStr, false},
    {116, nullptr, false},
    {117, nullptr, false},
    {118, nullptr, false},
    {119, nullptr, false},
    {120, nullptr, false},
    {121, nullptr, false},
    {122, nullptr, false},
    {123, nullptr, false},
    {124, &g_AutoEFLayoutToStr, true},
    {125, &g_PlainIntToStr, true},
    {126, &g_PlainIntToStr, true},
    {127, &g_OnOffToStr, false},
    {128, &g_MeasAppRegionToStr, false},
    {129, &g_MeasOpTypeToStr, false},
    {138, &g_BreastShapeToStr, true},
    {139, &g_BreastOrientationToStr, true},
    {137, &g_BreastMarginToStr, true},
    {140, &g_BreastEchoToStr, true},
    {141, &g_BreastPosteriorToStr, true},
    {142, &g_BreastCalcificationToStr, true},
    {143, &g_BreastVascularityToStr, true},
    {144, &g_BreastAssociatedToStr, true},
    {145, &g_BreastElasticityToStr, true},
    {146, &g_OnOffToStr, false},
    {147, &g_OnOffToStr, false},
    {148, &g_OnOffToStr, false},
};
// Adding or removing a row must be matched here, which catches an accidental loss. It doesn't
// notice a repeated id.
static_assert(std::size(kParamFormatterRows) == 45);

// Scans linearly because the rows are not sorted by id (154 stands between 108 and 109), so a
// binary search would miss entries. If an id were repeated, the first row would win. The returned
// pointer refers to the static table and stays valid.
const ParamFormatterRow* FindParamFormatterRow(int32_t n_id)
{
    for (const ParamFormatterRow& row : kParamFormatterRows)
    {
        if (row.nParamId == n_id)
            return &row;
    }
    return nullptr;
}
} // namespace

namespace meas_param_formatters
{
// A given p_flag is written on every call, and becomes false for an unknown id, so callers needn't
// preset it. A null result has two meanings: Find(116) hits a row without a formatter, while
// Find(130) hits no row. Ask IsInTable to tell them apart.
const UParamToStr* Find(int32_t n_meas_param_id, bool* p_flag)
{
    const ParamFormatterRow* p_row = FindParamFormatterRow(n_meas_param_id);
    if (p_flag != nullptr)
        *p_flag = p_row != nullptr && p_row->bFlag;
    return p_row != nullptr ? p_row->pToStr : nullptr;
}

bool IsInTable(int32_t n_meas_param_id) { return FindParamFormatterRow(n_meas_param_id) != nullptr; }

// Side, Wall, Pole and FetusIndex return the very objects of rows 106, 108, 110 and 105, so Side()
// and Find(106) give the same pointer.
const UParamToStr* Side() { return &g_SideToStr; }
const UParamToStr* Wall() { return &g_WallToStr; }
const UParamToStr* Pole() { return &g_PoleToStr; }
const UParamToStr* FetusIndex() { return &g_FetusIndexToStr; }
// The position and display filter formatters have no row in the table, so Find can't return them
// and these two accessors are the way to reach them.
const UParamToStr* Position() { return &g_PositionToStr; }
const UParamToStr* DisplayFilter() { return &g_DisplayFilterToStr; }
} // namespace meas_param_formatters
