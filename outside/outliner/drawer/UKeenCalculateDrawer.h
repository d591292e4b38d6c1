#pragma once

// The automatic region outline: a search circle follows the cursor and a
// click outlines the structure under its centre within it (see
// UKeenRegionFinder), with its long and short diameters, and completes the
// shape. While the adjust-circle-size flag is set, the cursor sizes the
// circle instead (its distance from the centre is the radius). The circle
// starts 20 mm across (40 pixels without a length scale). Clicks that find
// no structure change nothing. Stored as a traced-region record: centre,
// radius, the two diameters and the outline.

#include "UGUID.h"
#include "ULine.h"
#include "UOutliner.h"

#include <cstdint>
#include <vector>

class OUTLINER_EXPORT UKeenCalculateDrawer : public UOutliner
{
public:
    static constexpr int s_nSmallestRadius = 5;
    static constexpr int s_nLargestRadius = 300;

    UKeenCalculateDrawer(IOutlinerEventHandler* p_handler, const URect& region, float f_mm_per_pixel,
                         const UGUID& img);

    // Leaving the sizing mode brings the cursor back to the circle's centre.
    void SetAdjustCircleSizeFlag(bool b_adjust);

    const UPoint& GetCenter() const { return m_ptCenter; }
    int GetRadius() const { return m_nRadius; }
    bool HasOutline() const { return !m_vecOutline.empty(); }
    const std::vector<UPoint>& GetOutline() const { return m_vecOutline; }
    const UGUID& GetImage() const { return m_img; }

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // False, and nothing changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;
    void DrawMarks(UPointExport* p_canvas) const override;

    // The measurement layer marks the drawer of its active ruler when the
    // rulers are about to be kept with the image's frame.
    void SetFrmFlag(bool b_frame) { m_bFrmFlag = b_frame; }
    bool GetFrmFlag() const { return m_bFrmFlag; }

    // Sizing mode: the trackball sizes the circle.
    bool m_bAdjustCircleSize = false;

private:
    UGUID m_img;
    UPoint m_ptCenter;
    int m_nRadius;
    std::vector<UPoint> m_vecOutline;
    ULine m_firstLine;
    ULine m_secondLine;
    bool m_bFrmFlag = false;
};
