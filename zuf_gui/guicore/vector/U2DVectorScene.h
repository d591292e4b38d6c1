#pragma once

#include "U2DVectorAffine.h"
#include "U2DVectorPath.h"
#include "U2DVectorPathAttributes.h"
#include "ZufGuiExport.h"

#include <cstddef>
#include <memory>
#include <vector>

// The paths of a drawing and one style record per path. Building acts on
// the path begun last and on the last record; before the first BeginPath
// the building operations do nothing.
//
// With the relative flag, the points given (not radii or angles) are offset
// by the last vertex of the current path when that vertex draws.
class ZUF_GUI_EXPORT U2DVectorScene
{
public:
    U2DVectorScene();
    ~U2DVectorScene();
    U2DVectorScene(const U2DVectorScene&) = delete;
    U2DVectorScene& operator=(const U2DVectorScene&) = delete;

    size_t BeginPath();
    size_t EndPath();
    void ClosePath();
    void MoveTo(double x, double y, bool relative);
    void LineTo(double x, double y, bool relative);
    void HorLineTo(double x, bool relative);
    void VerLineTo(double y, bool relative);
    void QuadTo(double x1, double y1, double x, double y, bool relative);
    // The control point mirrors the previous curve's last control point, or
    // is the last point when the previous segment is not a curve.
    void SmoothQuadTo(double x, double y, bool relative);
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y, bool relative);
    void SmoothCubicTo(double x2, double y2, double x, double y, bool relative);
    // The relative flag offsets only the end point.
    void ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y, bool relative);

    void SetFill(uint32_t colour);
    void SetStroke(uint32_t colour);
    void SetStrokeWidth(double width);
    void SetFillNone();
    void SetStrokeNone();
    void MultiplyTransform(const U2DVectorAffine& m);
    // The last record's transform, for changing in place; null before the
    // first BeginPath.
    U2DVectorAffine* CurrentTransform();

    size_t PathCount() const { return m_Paths.size(); }
    // Null when out of range.
    const U2DVectorPath* PathAt(size_t index) const;
    size_t AttributesCount() const { return m_Attributes.size(); }
    // Null when out of range.
    U2DVectorPathAttributes* AttributesAt(size_t index);
    const U2DVectorPathAttributes* AttributesAt(size_t index) const;

private:
    // The offset for relative points: the last vertex when it draws.
    void RelativeBase(bool relative, double& bx, double& by) const;
    bool SmoothControl(double& cx, double& cy) const;
    U2DVectorPathAttributes* Last();

    std::vector<std::unique_ptr<U2DVectorPath>> m_Paths;
    U2DVectorPath* m_pCurrent = nullptr;
    std::vector<U2DVectorPathAttributes> m_Attributes;
};
