#pragma once

// Steps the angle calculators share: folding a direction difference into
// 0..180 degrees and reading the hip and joint line records, whose angles
// the joint drawers worked out.

#include "GaugeworkExport.h"

#include <cstdint>

class DrawerShapeInfo;

class GAUGEWORK_EXPORT UAngleCalcSteps
{
public:
    // A line of a hip or joint ruler: its direction in whole degrees and
    // whether it was placed.
    struct JointLine
    {
        int32_t nAngle = 0;
        bool bValid = false;
    };

    // a for a of at most 180, else 360 - a.
    static int32_t Fold(int32_t angle) { return angle <= 180 ? angle : 360 - angle; }
    // The line of a record; an invalid line for a missing or foreign one.
    static JointLine ReadJointLine(DrawerShapeInfo* p_shape);
    // The lines of the records; a count other than the expected one is
    // reported with the condition text, and false (nothing read) when the
    // caller passed fewer records than expected.
    static bool ReadJointLines(DrawerShapeInfo** pp_shapes, int count, int expected, const char* sz_condition,
                               JointLine* p_lines);
    // The folded angle between a line and the baseline direction x, turned
    // by a further half turn when asked: fold((|a - x| + turn) mod 360).
    static int32_t AngleToBase(int32_t line_angle, int32_t base_angle, bool b_half_turn);

    // The roof angles of a joint ruler's three lines (baseline, bony roof,
    // cartilage roof) against the baseline (0 without one): alpha when the
    // bony roof line was placed; beta, turned by a half turn when asked,
    // when the cartilage roof line was placed and alpha is at least 43 (a
    // smaller alpha leaves the cartilage roof unjudged).
    struct JointAngles
    {
        bool bAlpha = false;
        int32_t nAlpha = 0;
        bool bBeta = false;
        int32_t nBeta = 0;
    };
    // False (nothing read) as ReadJointLines is for the three records.
    static bool ReadJointAngles(DrawerShapeInfo** pp_shapes, int count, bool b_beta_half_turn, JointAngles& angles);
};
