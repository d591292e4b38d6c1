#pragma once

// A colour velocity profile line across a vessel, placed like a line. Its
// ruler gives it the scan line through the line's middle and the profile
// (one velocity a pixel of the line) with the rectangle of its graph.
// Stored as a colour velocity profile line.
//
// The graph of the profile fills its rectangle: a zero line across its
// middle row and the profile over its width, the first value on the left
// column and the last on the right one, scaled so that the largest speed
// reaches half the height less one row (up for flow towards the probe).
// Values that could not be measured (beyond 1e15 or not finite) break the
// curve.

#include "UTwoAnchorDrawer.h"
#include "URect.h"

#include <cstdint>
#include <vector>

class UPointExport;

class OUTLINER_EXPORT UDrawerVeloCProfile : public UTwoAnchorDrawer
{
public:
    UDrawerVeloCProfile(IOutlinerEventHandler* p_handler, UPointExport* p_canvas);

    // The current point (the end being placed), or (0, 0) before any.
    UPoint GetPosi() const;
    void SetScanLine(const ULine& line) { m_scanLine = line; }
    const ULine& GetScanLine() const { return m_scanLine; }
    int16_t GetCursorAngle() const { return m_nCursorAngle; }
    UPointExport* GetCanvas() const { return m_pCanvas; }

    void DrawVelProfile(const std::vector<float>& profile, const URect& graph);
    const std::vector<float>& GetVelProfile() const { return m_vecProfile; }
    const URect& GetProfileRect() const { return m_rcProfile; }

    bool OnRotate(int n_amount) override;
    void DrawMarks(UPointExport* p_canvas) const override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

protected:
    UShapePersistObject* NewPersistObject() const override;

private:
    UPointExport* m_pCanvas;
    ULine m_scanLine;
    int16_t m_nCursorAngle = 0;
    std::vector<float> m_vecProfile;
    URect m_rcProfile;
};
