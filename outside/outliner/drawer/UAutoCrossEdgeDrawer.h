#pragma once

// The cross of the automatic organ measurement: two diameters of an outline
// the image side detected. In automatic mode the owner prepares the four
// axis points and the outline (Initialize); the next click takes the
// prepared first axis and second-axis start, whatever its position, and the
// drawer goes on with the second axis' end following the cursor until the
// user confirms it. Without prepared points it is a plain cross. Its record
// carries the outline with the two axes.

#include "UCrossDrawer.h"

#include <vector>

class OUTLINER_EXPORT UAutoCrossEdgeDrawer : public UCrossDrawer
{
public:
    // Cursor strategies: the cursor moves the current point, or (while the
    // prepared points wait for their click) it moves nothing.
    static constexpr int s_nStrategyDefault = 0;
    static constexpr int s_nStrategyPrepared = 1;

    explicit UAutoCrossEdgeDrawer(IOutlinerEventHandler* p_handler);

    void SetAutoMode(bool b_auto) { m_bAutoMode = b_auto; }
    bool IsAutoMode() const { return m_bAutoMode; }
    // axes: first axis start and end, second axis start and end. False,
    // and nothing changed, outside automatic mode or for other than four
    // points.
    bool Initialize(const std::vector<UPoint>& axes, const std::vector<UPoint>& outline);
    bool IsPrepared() const { return m_bPrepared; }
    const std::vector<UPoint>& GetOutline() const { return m_vecOutline; }
    // Back to the cursor moving the current point; b_to_current also puts
    // the current point where the cursor strategy leaves it (the last
    // prepared point).
    void CreateDefaultCursorStrategy(bool b_to_current);
    int GetCursorStrategyType() const override { return m_nStrategy; }

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    void DrawMarks(UPointExport* p_canvas) const override;

private:
    bool m_bAutoMode = false;
    bool m_bPrepared = false;
    int m_nStrategy = s_nStrategyDefault;
    std::vector<UPoint> m_vecAxes;
    std::vector<UPoint> m_vecOutline;
};
