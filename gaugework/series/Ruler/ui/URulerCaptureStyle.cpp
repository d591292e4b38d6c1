/*
 * Maps a ruler's kind number to a track-ball icon and to a cursor acceleration. Both lookups are
 * stateless and independent: the icon comes from two special cases and then a table, the
 * acceleration from two short lists of kinds. Rates and parameters are read from the layout file
 * each time a strategy is built.
 */
#include "URulerCaptureStyle.h"

#include "UEnvironmentConfig.h"
#include "ULayoutInfoFile.h"
#include "UThreeAreaMouseAcceleratorStrategy.h"
#include "UTraceLinearAccelerateStrategy.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace
{
// One icon and the kinds that share it. A kind belongs in a single row, because the search stops
// at the first match and a second entry would never be reached.
struct IconRow
{
    std::initializer_list<int32_t> types;
    const char* szIcon;
};

// Kinds whose icon does not depend on the output meanings.
const std::array<IconRow, 10> kIcons{{
    {{1, 8, 29, 62, 64, 81, 93, 116}, "LCD_Cursor_Distance"},
    {{3, 4, 14, 98, 100, 101, 102, 141, 151}, "LCD_Cursor_Angle"},
    {{5, 59, 91, 103, 158}, "LCD_Cursor_Ellipse"},
    {{11, 87, 127}, "LCD_Cursor_HR"},
    {{12, 13, 42, 126}, "LCD_Cursor_Parallel"},
    {{32, 33, 121}, "LCD_Cursor_Trace_Zuvavir"},
    {{39, 58, 104, 120, 122, 153, 156}, "LCD_Cursor_Trace"},
    {{61, 154}, "LCD_Cursor_Rectangle"},
    {{82}, "LCD_Cursor_IMT"},
    {{83, 125}, "LCD_Cursor_Polygon"},
}};

bool Holds(std::initializer_list<int32_t> values, int32_t n_value)
{
    return std::find(values.begin(), values.end(), n_value) != values.end();
}

// Area (10), histogram (12) or circumference (9) among the outputs.
bool MeasuresArea(const std::vector<int32_t>& meanings)
{
    // An empty list gives false, so a ruler without outputs gets the length icon.
    return std::any_of(meanings.begin(), meanings.end(),
                       [](int32_t n_meaning) { return n_meaning == 10 || n_meaning == 12 || n_meaning == 9; });
}

// The layout keys of one mode: the rate for the linear strategy and the three parameters for the
// three-area one. CreateTraceStrategy uses one set or the other, never both.
struct TraceKeys
{
    const char* szLinearRate;
    const char* szParams[3];
};

constexpr TraceKeys kBModeKeys{"MouseSpeedAdjustRateInBMode",
                               {"MA_MeasRuler_Param1", "MA_MeasRuler_Param2", "MA_MeasRuler_Param3"}};
constexpr TraceKeys kPWModeKeys{"MouseSpeedAdjustRateInPWMode",
                                {"MA_DTrace_Param1", "MA_DTrace_Param2", "MA_DTrace_Param3"}};

UMouseAcceleratorStrategy* CreateTraceStrategy(const TraceKeys& keys)
{
    ULayoutInfoFile* p_layout = ULayoutInfoFile::GetInstance();
    if (UEnvironmentConfig::GetInstance()->GetLocation("OLDTRACE", false) == nullptr)
        return new UTraceLinearAccelerateStrategy(p_layout->GetFloatKeyValue(keys.szLinearRate));
    // The three area rates are stored as percentages and shared by both modes: a stored 150
    // becomes 1.5. Only the parameters set below differ between the modes.
    auto* p_strategy =
        new UThreeAreaMouseAcceleratorStrategy(p_layout->GetKeyValue("SlowTraceMouseAcceleratorRate") / 100.0,
                                               p_layout->GetKeyValue("MidumTraceMouseAcceleratorRate") / 100.0,
                                               p_layout->GetKeyValue("FastTraceMouseAcceleratorRate") / 100.0);
    p_strategy->SetMouseAccelerateParam(p_layout->GetKeyValue(keys.szParams[0]),
                                        p_layout->GetKeyValue(keys.szParams[1]),
                                        p_layout->GetKeyValue(keys.szParams[2]));
    return p_strategy;
}
} // namespace

// Kind 6 and the spline kinds come first because their icon depends on the outputs: kind 6 with an
// output of 10 gives the trace icon, without 9, 10 or 12 the length one. A kind in no row, such as
// 2, gets the cross. The result is a string literal, not to be freed.
const char* URulerCaptureStyle::GetIconName(RULER_TYPE e_type, const std::vector<int32_t>& meanings)
{
    const auto n_type = static_cast<int32_t>(e_type);
    if (n_type == 6)
        return MeasuresArea(meanings) ? "LCD_Cursor_Trace" : "LCD_Cursor_Trace_Length";
    if (Holds({30, 31, 40, 60}, n_type))
        return MeasuresArea(meanings) ? "LCD_Cursor_Spline" : "LCD_Cursor_Spline_Length";
    for (const IconRow& row : kIcons)
    {
        if (Holds(row.types, n_type))
            return row.szIcon;
    }
    return "LCD_Cursor_Cross";
}

// A trace icon does not imply an acceleration: kind 39 shows the trace icon yet gets null here,
// while kind 120 has both.
UMouseAcceleratorStrategy* URulerCaptureStyle::CreateAccelerateStrategy(RULER_TYPE e_type)
{
    const auto n_type = static_cast<int32_t>(e_type);
    if (Holds({6, 58, 104, 153}, n_type))
        return CreateTraceStrategy(kBModeKeys);
    if (Holds({32, 120}, n_type))
        return CreateTraceStrategy(kPWModeKeys);
    return nullptr;
}
