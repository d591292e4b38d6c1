#pragma once

// The intima-media thickness box: a region of interest of a fixed width
// along the vessel that follows the cursor; inside it the host's analysis
// finds the two edges of the wall (UOutlinerInterface::DetectIMTWall) and
// the drawer measures the wall column by column. One click fixes the box.
// When the wall's middle lies two pixels or more above or below the box's
// middle, the drawer asks its owner (OnGetValue, kind 0, the point) to move
// the cursor there, so that the box settles on the wall.
//
// Its record carries eight values, pixels unless noted: the mean, the
// largest and the smallest thickness, their standard deviation, the median,
// the number of columns measured (no unit), the box width as a whole number
// of pixels and the box width in millimetres. Without a wall the first five
// are 1e16 (not measurable) and the count 0.

#include "UGUID.h"
#include "UOutliner.h"

#include <vector>

class UShapePersistObject;

class OUTLINER_EXPORT UIMTDrawer : public UOutliner
{
public:
    static constexpr float s_fInvalid = 1e16F;

    // f_roi_width_mm: the box width in millimetres; f_distance_scale:
    // millimetres per pixel (a width in pixels when not above 0); canvas:
    // the rectangle the box stays in; b_near_wall: the wall nearer the
    // probe, else the far one.
    UIMTDrawer(IOutlinerEventHandler* p_handler, float f_roi_width_mm, float f_distance_scale, const URect& canvas,
               bool b_near_wall, const UGUID& img);

    float GetROIWidth() const { return m_fROIWidthMm; }
    bool IsNearWall() const { return m_bNearWall; }
    const UGUID& GetImage() const { return m_img; }
    // The box where the current point puts it.
    const URect& GetROI() const { return m_rcROI; }
    const std::vector<UPoint>& GetLumenEdge() const { return m_vecLumen; }
    const std::vector<UPoint>& GetAdventitiaEdge() const { return m_vecAdventitia; }
    // The eight record values for the box as it stands.
    void GetValues(float (&values)[8]) const;
    // The colour of the traced edges.
    void ChangeTraceCanvasColor(uint32_t n_rgb) { m_nTraceColor = n_rgb; }
    uint32_t GetTraceCanvasColor() const { return m_nTraceColor; }

    // Fixes the box: its owner hears the final shape (OnShapeUpdated)
    // before the finish.
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // The stored box centre; the wall is detected again there.
    bool Load(const UShapePersistObject* p_shape) override;
    void ChangeSize(const URect& rect) override;
    void DrawMarks(UPointExport* p_canvas) const override;

    // Millimetres per pixel; the owner updates it when the image's scale
    // changes.
    float m_fDistanceScale;

protected:
    void OnPointSet(int n_state, const UPoint& point) override;

private:
    int WidthPixels() const;
    void PlaceROI(const UPoint& centre);
    void Detect();

    float m_fROIWidthMm;
    URect m_rcView;
    bool m_bNearWall;
    UGUID m_img;
    URect m_rcROI;
    std::vector<UPoint> m_vecLumen;
    std::vector<UPoint> m_vecAdventitia;
    uint32_t m_nTraceColor = 0xFFFFFF;
    bool m_bSettling = false;
};
