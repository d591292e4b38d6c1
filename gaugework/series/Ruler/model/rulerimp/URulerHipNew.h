#pragma once

// The two-line hip angle (ruler type 100 for alpha, 101 for beta): once the
// base line is placed the inclination line starts at its joint position,
// 60 degrees above it for alpha and 55 below it for beta; once that is
// placed the angle is marked between the lines.

#include "URulerHipAngle.h"

class GAUGEWORK_EXPORT URulerHipNew : public URulerHipAngle
{
public:
    static constexpr int s_nAlphaOffset = 60;
    static constexpr int s_nBetaOffset = -55;

    URulerHipNew(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port, int n_variant);

    void OnOutlinerFinished(UOutliner* p_drawer) override;
    // The mark on the bisector of the two lines.
    void UpdateAngleMark();
};
