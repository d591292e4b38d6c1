#pragma once

// The record of a pelvic-floor measurement: the landmark points (a point
// at (0, 0) is not placed), the reference line through the symphysis, the
// second reference line of the third variant and the flag that turns the
// vertical reference of the first variant's urethral angle upwards. The
// cervix and rectum points and the flag belong to the first variant, the
// second line to the third; the others leave them unset.

#include "DrawerShapeInfo.h"
#include "ULine.h"
#include "UPoint.h"

class OUTLINER_EXPORT KeenPFDrawerShapeInfo : public DrawerShapeInfo
{
public:
    KeenPFDrawerShapeInfo() = default;
    ~KeenPFDrawerShapeInfo() override;

    UPoint m_ptS;
    UPoint m_ptA;
    UPoint m_ptB;
    UPoint m_ptU;
    UPoint m_ptR;
    UPoint m_ptP;
    UPoint m_ptCervix;
    UPoint m_ptRectum;
    ULine m_refLine;
    ULine m_secondRefLine;
    bool m_bUpward = false;
};
