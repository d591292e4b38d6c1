#pragma once

// Steps the area calculators share: the grey histogram of a shape, the
// colour pixel percentage of its fill spans, and the two-region vessel
// quality analysis (an outer and an inner region, or one region against
// itself) that ellipse, circle and trace rulers run on finishing.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UPoint.h"

#include <cstdint>
#include <functional>
#include <vector>

class UMeasImgInterface;
class UMeasResultSet;
class UShape;

class GAUGEWORK_EXPORT UAreaCalcSteps
{
public:
    // Adds a float result when its meaning is asked for.
    using AddFloat = std::function<bool(float value, int32_t meaning, UnitType unit)>;

    // One region of the two-region analysis: the points handed to the
    // density calls, its size (what decides which region is outer) and its
    // area in square millimetres.
    struct Region
    {
        std::vector<UPoint> vecPoints;
        double dSize = 0.0;
        float fAreaMm2 = 0.0F;
    };

    // Appends the 256-bin grey histogram of the shape (meaning 12).
    static void AddHistogram(UMeasResultSet& set, const UGUID& img, UShape& shape);
    // The share of coloured pixels in the shape's fill spans; 0 when the
    // shape covers no row. The interface's answer flag is not consulted:
    // it leaves the percentage at 0 when it cannot tell.
    static float ColorPixelPercent(UMeasImgInterface* p_image, const UGUID& img, UShape& shape);

    // The two-region step for the operation op: nothing for an operation
    // that is not a two-region analysis. Adds the inner area (only when
    // b_inner_always or a second region exists), the ring area and, when
    // the density call answers, the two densities and their ratios.
    static void RunTwoRegions(int32_t op, const Region& first, const Region* p_second, bool b_shell,
                              int32_t ruler_index, const UGUID& img, bool b_inner_always, const AddFloat& add);
    // Whether op is one of the two-region analyses.
    static bool IsTwoRegionOp(int32_t op);
    // The density of one region for the density operation: the density
    // call's answer, 0 when it fails.
    static float OneRegionDensity(const std::vector<UPoint>& points, int32_t ruler_index, const UGUID& img);

    static constexpr int32_t kOpDensity = 132925;
};
