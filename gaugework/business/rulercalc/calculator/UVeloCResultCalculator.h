#pragma once

// The colour velocity at one point, corrected for the angle between the
// cursor and the scan line. Reads a VeloCDrawerShapeInfo. An angle that
// cannot be corrected for (81 degrees or more) gives the invalid velocity.

#include "URulerResultCalculator.h"

class VeloCDrawerShapeInfo;

class GAUGEWORK_EXPORT UVeloCResultCalculator : public URulerResultCalculator
{
public:
    explicit UVeloCResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;

    // The velocity divided by |cos(angle)|; the invalid marker when the
    // angle lies outside [0, 81) degrees.
    static float CorrectForAngle(float velocity, float angle_deg);
    // |cos| of the angle, the cosine taken in single precision.
    static double AngleCosine(float angle_deg);
    static bool IsCorrectableAngle(float angle_deg) { return angle_deg >= 0.0F && angle_deg < 81.0F; }

private:
    void AddResults(const VeloCDrawerShapeInfo& record, float angle);
};
