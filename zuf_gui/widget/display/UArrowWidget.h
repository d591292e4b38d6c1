#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A straight arrow between two points, drawn with the vector painter: a
// shaft and two head strokes of length 10 at the end point. The points are
// in the coordinates of the widget's position.
class ZUF_GUI_EXPORT UArrowWidget : public UWidget
{
public:
    // The arrow runs through the middle of the rectangle from its left edge to
    // its right edge, read back from the widget as its base stores them.
    UArrowWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UArrowWidget() override;

    // Only with a vector painter; otherwise nothing is drawn.
    void Paint(UPainter* painter) override;

    void SetLineStartPoint(int x, int y);
    void SetLineEndPoint(int x, int y);
    void SetArrowColor(unsigned colour);

    unsigned GetArrowColor() const { return m_nArrowColor; }
    int GetLineWidth() const { return m_nLineWidth; }
    int GetStartX() const { return m_nStartX; }
    int GetStartY() const { return m_nStartY; }
    int GetEndX() const { return m_nEndX; }
    int GetEndY() const { return m_nEndY; }

    // The start of one head stroke: the end point minus the stroke of
    // length 10 at the arrow's angle turned by +-30 degrees, each part
    // rounded half up and truncated toward zero.
    void HeadStrokeStart(bool positiveTurn, int& x, int& y) const;

private:
    // Radius and angle of (x, y); both 0 for a vector shorter than 1e-6 in
    // both directions. The angle lies in -pi..pi.
    static void CartesianCoordinatesToPolarCoordinates(double x, double y, double& radius, double& angle);
    static void PolarCoordinatesToCartesianCoordinates(double radius, double angle, double& x, double& y);

    unsigned m_nArrowColor;
    int m_nLineWidth;
    int m_nStartX;
    int m_nStartY;
    int m_nEndX;
    int m_nEndY;
};
