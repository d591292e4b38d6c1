#pragma once

// Pure arithmetic shared by the result calculators, the automatic Zuvavir
// calculation and some rulers: Zuvavir trace parameters, the mapping of
// spectrum levels to screen rows, angle folding, point sorting and the
// long-axis turn and disc cutting of the volume methods. No state, no
// instances; some operations write into the caller's arrays.

#include "GaugeworkExport.h"
#include "GeometryParam_Struct.h"
#include "ULine.h"
#include "UPoint.h"
#include "UPointFloat.h"
#include "URect.h"

#include <cstdint>

class GAUGEWORK_EXPORT UCommonAlgm
{
public:
    // Velocity levels across the height of a Zuvavir spectrum.
    static constexpr int MEAS_FFT_POINT = 256;

    UCommonAlgm() = delete;

    // Trace parameters of one cycle. y holds speed-edge rows (negative for
    // no value) and is rewritten with the signed distances to the base
    // line. count must be at least 1.
    static void CalcGeometryParam(const int16_t* x, int16_t* y, int count, GeometryParam_Struct& param, int base_line,
                                  float value_scale, float time_scale, bool reverse);

    // Levels (0 .. 255, negative for no value) into screen rows, in place.
    static void ConvertToScreenPoint(int16_t* levels, int count, int base_line, bool reverse, const URect& rect);
    // The level of the base-line row; negative when the region is too low
    // to hold levels.
    static int CalcBaseLineLevel(bool reverse, int top, int bottom, int base_line);
    static int CalYCoordinate(int level, int base_line_level, int base_line, bool reverse, const URect& rect);

    // The acute angle (0 .. 90) between a direction and the horizontal.
    static float CalcVecAngle(float angle);
    static int16_t GetSpecilizeCursorAngle(int16_t angle);
    // The signed angle of a scan line against the vertical, in degrees.
    static int16_t GetSpecilizeScanLineAngle(ULine line);
    static int16_t CalcuateInclination(int16_t cursor_angle, const ULine& scan_line);
    static int16_t CalculateInclination(int16_t cursor_angle, int16_t scan_line_angle);

    // Orders the points by their distance from the first one along the
    // axis on which the first two lie further apart. count must be at
    // least 2.
    static void SortPoints(UPoint* points, int count);
    static void SortByX(UPoint* points, int count);
    static void SortByY(UPoint* points, int count);

    static double GetLongAxisAngle(const ULine& axis);
    // Turns the axis and the points so that the axis runs along y; answers
    // the turned axis length (end y - start y).
    static float NormalizeCoornidate(const ULine& axis, const UPoint* points, int count, UPointFloat& axis_start,
                                     UPointFloat& axis_end, UPointFloat* normalised);
    // Cuts a turned contour into n discs: their widths, and with lines,
    // points and axis given also their secant lines in screen coordinates.
    static void GetSecantLine(int n, float* widths, ULine* lines, const UPoint* points, const ULine* axis,
                              const UPointFloat* axis_start, const UPointFloat* axis_end, const UPointFloat* curve,
                              int curve_count);

    static int16_t CalcROILength(float scale, float length);
    static int16_t CalcROISize(float factor, int16_t size);
    static int CorrectHeightLineIndex(int index);
    static int CorrectWidthLineIndex(int index);
    static void RotateCoordinate(float a, float b, float c, float d, float* out1 = nullptr, float* out2 = nullptr);
    // Moves p away from q by the distance along the line q -> p.
    static void ExpandPoint(UPoint& p, const UPoint& q, float distance);

private:
    // The screen row of a level given the level of the base line.
    static int LevelToRow(int level, int base_line_level, int base_line, bool reverse, int top, int bottom);
};
