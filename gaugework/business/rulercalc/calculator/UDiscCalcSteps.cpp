/*
 * Turns one array of disc widths and an axis line into the volumetric and planar results the ruler
 * asks for. AddResults derives the common disc height first and builds the other values on it,
 * leaving early for a preview. Before each insertion the set is searched, so a second call on the
 * same set keeps the values of the first.
 */
#include "UDiscCalcSteps.h"

#include "ULine.h"
#include "UMeasResult.h"
#include "UMeasResultSet.h"
#include "URulerInfo.h"

#include <cmath>
#include <vector>

namespace
{
constexpr UnitType kUnitMl = 18000;
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;

// Each row follows the member order of Meanings, so set 1 files the volume under 64 and the area
// under 74.
constexpr UDiscCalcSteps::Meanings kSets[] = {
    {64, 65, 66, 67, 74},
    {90, 91, 92, 93, 94},
    {95, 96, 97, 98, 99},
    {100, 101, 102, 103, 104},
};

bool Wanted(const UMeasResultSet& set, const URulerInfo* p_info, int32_t meaning)
{
    return p_info != nullptr && p_info->CheckResultType(meaning) && set.FindResult(meaning) == nullptr;
}

void AddFloat(UMeasResultSet& set, const URulerInfo* p_info, double value, int32_t meaning, UnitType unit)
{
    if (Wanted(set, p_info, meaning))
        set.AddResult(new UMeasResultFloat(float(value), meaning, unit));
}
} // namespace

UDiscCalcSteps::Meanings UDiscCalcSteps::SetOf(int index)
{
    // Index 1 is the first row; 0 or 5 would read outside the table.
    return kSets[index - 1];
}

void UDiscCalcSteps::AddResults(UMeasResultSet& set, const URulerInfo* p_info, const float* p_widths, int n,
                                const ULine& axis, float scale, const Meanings& meanings, bool b_preview)
{
    // No discs give no height to divide the axis by.
    if (p_widths == nullptr || n < 1)
        return;
    const double s = scale;
    const double height = std::fabs(double(axis.Length()) * s) / n;
    if (!b_preview)
    {
        // The scale is squared once after the loop, and 4000 joins the 4 of pi / 4 to 1000 cubic
        // millimetres per millilitre. Twenty widths of 40 pixels at 0.5 mm and a height of 2.5 mm
        // give 15.7 ml.
        double squares = 0.0;
        for (int i = 0; i < n; ++i)
            squares += double(p_widths[i]) * double(p_widths[i]);
        // Cubic millimetres to millilitres.
        AddFloat(set, p_info, squares * s * s * 3.14159265 * height / 4000.0, meanings.nVolume, kUnitMl);
        if (Wanted(set, p_info, meanings.nRadii))
        {
            std::vector<float> radii(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                radii[static_cast<size_t>(i)] = float(double(p_widths[i]) * s * 0.5);
            set.AddResult(new UMeasResultFloatArray(radii.data(), n, meanings.nRadii, kUnitMm));
        }
    }
    AddFloat(set, p_info, height, meanings.nHeight, kUnitMm);
    AddFloat(set, p_info, n * height, meanings.nAxis, kUnitMm);
    if (b_preview)
        return;
    double widths = 0.0;
    for (int i = 0; i < n; ++i)
        widths += p_widths[i];
    AddFloat(set, p_info, widths * s * height, meanings.nArea, kUnitMm2);
}
