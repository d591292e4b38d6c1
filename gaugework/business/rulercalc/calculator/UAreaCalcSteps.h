#pragma once

// Steps the area calculators share: the grey histogram of a shape, the
// colour pixel percentage of its fill spans, and the two-region vessel
// quality analysis (an outer and an inner region, or one region against
// itself) that ellipse, circle and trace rulers run on finishing.
//
// A region of the vessel analysis, or its shell, may reach past the image
// it is drawn on. Its pixels are those whose centres lie in its shape; its
// density is measured over those inside the image, and its listed area is
// its shape's own scaled by their share: a region wholly inside keeps the
// area of its shape, and one cut by the edge lists less, never more. A
// region with no pixel inside the image has no density; it lists no area
// either when its pixels all lie outside, or when it is too small to hold a
// pixel centre and lies off the image (on the image, an ellipse or a circle
// keeps its own). A trace's shape is the polygon of its outline; one that
// holds no pixel centre is no region and lists no area anywhere.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UPoint.h"
#include "URect.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <functional>
#include <vector>

class UErose;
class UMeasImgInterface;
class UMeasResultSet;
class URulerInfo;
class UShape;

class GAUGEWORK_EXPORT UAreaCalcSteps
{
public:
    // Adds a float result when its meaning is asked for.
    using AddFloat = std::function<bool(float value, int32_t meaning, UnitType unit)>;

    // One region of the two-region analysis: the points handed to the
    // density calls, its size (what decides which region is outer), its
    // area in square millimetres and, for a trace, its outline (not owned).
    struct Region
    {
        std::vector<UPoint> vecPoints;
        double dSize = 0.0;
        float fAreaMm2 = 0.0F;
        const UErose* pOutline = nullptr;
    };

    // How many pixels of a region lie inside the image, of how many.
    struct PixelCount
    {
        uint64_t nInside = 0;
        uint64_t nAll = 0;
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
    // call's answer for its points, 0 when it fails, and no value (1e16)
    // when none of its pixels lies in the image.
    static float OneRegionDensity(const Region& region, int32_t ruler_index, const UGUID& img);
    // The area a trace's outline covers, in square pixels: the polygon of
    // its points.
    static double OutlinePixels(const UErose& trace);
    // Whether the polygon of a trace's outline holds a pixel centre, by the
    // rule of CountPixels: a straight stroke, one that doubles back on
    // itself or half a pixel holds none.
    static bool TraceHoldsAPixel(const UErose& trace);

    // Whether the ruler measures the density of one region (its controller's
    // operation is kOpDensity).
    static bool MeasuresDensity(const URulerInfo* p_info);
    // The image's rectangle on the screen, as the program's image interface
    // gives it; empty when there is none.
    static URect ImageBound(const UGUID& img);
    // The pixels of the region, less those of the excluded one on the same
    // rows, inside `bound` (every pixel, for an empty bound) and in all: the
    // pixels whose centres lie in its shape. An ellipse or circle (ruler
    // index 0 or 1) is the one the image back end measures its density
    // over: the ellipse of its four axis ends, taken in the order of x and
    // then of y, one axis from the first to the last. A trace is the
    // polygon of its outline.
    static PixelCount CountPixels(int32_t ruler_index, const Region& region, const Region* p_excluded,
                                  const URect& bound);
    // The area a region of the analysis lists: its own times the share of
    // its pixels that lie in the image; no value (1e16) for a region off
    // the image.
    static float AreaInImage(int32_t ruler_index, const Region& region, const UGUID& img);

    static constexpr int32_t kOpDensity = 132925;
};
