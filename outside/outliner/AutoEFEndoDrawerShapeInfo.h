#pragma once

// The record of the automatic ejection-fraction drawer: two contours, each
// cut into discs across its long axis, and which of them is the
// end-diastolic and which the end-systolic one.

#include "DrawerShapeInfo.h"
#include "ULine.h"

#include <vector>

class OUTLINER_EXPORT AutoEFEndoDrawerShapeInfo : public DrawerShapeInfo
{
public:
    struct Phase
    {
        std::vector<float> vecSegWidths;
        ULine lineAxis;
        bool bED = false;
        bool bES = false;
    };

    AutoEFEndoDrawerShapeInfo() = default;
    ~AutoEFEndoDrawerShapeInfo() override;

    Phase m_aPhases[2];
};
