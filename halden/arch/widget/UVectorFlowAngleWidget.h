#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

// The angle gauge of the vector-flow display: a circle around the widget's
// centre, a horizontal reference line and an arrow from the centre to an
// end point. Drawn only with the vector painter.
class HALDEN_EXPORT UVectorFlowAngleWidget : public UWidget
{
public:
    UVectorFlowAngleWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UVectorFlowAngleWidget() override;

    // A radius not above 0 or not below half the smaller side is reported
    // and kept all the same.
    void SetArcRadius(int radius);
    void SetArcLineWidth(int width);
    void SetArcColor(unsigned int colour);
    void SetLineColor(unsigned int colour);
    // Relative to the centre (y down); repaints.
    void SetLineEndPoint(int x, int y);

    void Paint(UPainter* painter) override;

private:
    static void CartesianCoordinatesToPolarCoordinates(double x, double y, double& radius, double& angle);
    static void PolarCoordinatesToCartesianCoordinates(double radius, double angle, double& x, double& y);

    int m_arcRadius = 0;
    int m_arcLineWidth = 2;
    unsigned int m_arcColor = 0xFFFFFFFF;
    unsigned int m_lineColor = 0xFFFFFFFF;
    int m_centerX = 0;
    int m_centerY = 0;
    int m_endX = 0;
    int m_endY = 0;
};
