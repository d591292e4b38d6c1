#pragma once

#include "U2DVectorPath.h"
#include "ZufGuiExport.h"

// An elliptical arc given by its end points, turned into line vertices: a
// move to the start of the arc, lines along it and a line to the exact end
// point. The generated points are turned about the centre by the same
// rotation the centre is found with.
class ZUF_GUI_EXPORT U2DVectorArc
{
public:
    U2DVectorArc(double x0, double y0, double rx, double ry, double rotation, bool largeArc, bool sweep, double x2,
                 double y2);

    const U2DVectorPath& Vertices() const { return m_Vertices; }

private:
    void Generate();

    double m_dCx = 0, m_dCy = 0;
    double m_dRx = 0, m_dRy = 0;
    double m_dCos = 1, m_dSin = 0; // of the rotation
    double m_dAngle = 0;
    double m_dStart = 0;
    double m_dEnd = 0;
    double m_dScale = 1.0;
    double m_dStep = 0;
    bool m_bCounterClockwise = true;
    uint16_t m_nState = PathMoveTo;
    U2DVectorPath m_Vertices;
};
