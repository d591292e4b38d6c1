#pragma once

// The diameter of the automatic organ line measurement: a 2-D distance
// line shown with the outline the image side detected. In automatic mode
// the drawer keeps and shows the outline its owner hands over (DrawEdge);
// the line itself is placed like any distance line.

#include "UBLineDrawer.h"

#include <vector>

class OUTLINER_EXPORT UAutoLineEdgeDrawer : public UBLineDrawer
{
public:
    explicit UAutoLineEdgeDrawer(IOutlinerEventHandler* p_handler);

    void SetAutoMode(bool b_auto) { m_bAutoMode = b_auto; }
    bool IsAutoMode() const { return m_bAutoMode; }
    // Shows the outline (replacing one shown before); nothing outside
    // automatic mode.
    void DrawEdge(const std::vector<UPoint>& outline);
    const std::vector<UPoint>& GetOutline() const { return m_vecOutline; }

    void DrawMarks(UPointExport* p_canvas) const override;
    void ClearShapeInfo() override;

private:
    bool m_bAutoMode = false;
    std::vector<UPoint> m_vecOutline;
};
