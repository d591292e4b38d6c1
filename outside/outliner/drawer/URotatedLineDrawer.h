#pragma once

// A line through a centre that the user turns (track ball, a degree a
// step) and on which two clicks mark the ends of a diameter: each click
// point is taken onto the line. The shape record holds that diameter as
// the inner line, whether both ends are marked and its length in pixels.
// Stored as a rotated-line record of the centre and the two ends, with
// the direction as its angle.

#include "ULine.h"
#include "UOutliner.h"

#include <cstdint>

class UPointExport;

class OUTLINER_EXPORT URotatedLineDrawer : public UOutliner
{
public:
    URotatedLineDrawer(IOutlinerEventHandler* p_handler, UPointExport* p_canvas, int n_kind);

    void SetCenterPoint(const UPoint& center) { m_ptCenter = center; }
    const UPoint& GetCenterPoint() const { return m_ptCenter; }
    void SetRadius(float f_radius) { m_fRadius = f_radius; }
    float GetRadius() const { return m_fRadius; }
    void SetXAxisLen(int n_length) { m_nXAxisLen = n_length; }
    int GetXAxisLen() const { return m_nXAxisLen; }
    // The direction (degrees, toward the top of the screen) and the point
    // the line runs through.
    void SetAngleAndPosi(int16_t n_angle, const UPoint& center);
    int16_t GetAngle() const { return m_nAngle; }
    void DrawTipShapeByNeed(bool b_draw) { m_bTipShape = b_draw; }
    bool IsTipShapeDrawn() const { return m_bTipShape; }
    void SetDrawerPenStyle(LINE_TYPE e_type) { SetPenStyle(e_type); }
    // The drawn line: the x-axis length through the centre.
    ULine GetXAxis() const;
    // The point on the line nearest to the given one.
    UPoint OnLine(const UPoint& point) const;

    bool OnRotate(int n_amount) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // The centre and one or two ends. False, and nothing changed, for a
    // missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

protected:
    void OnPointSet(int n_state, const UPoint& point) override;

private:
    UPoint m_ptCenter;
    float m_fRadius = 0.0F;
    int m_nXAxisLen = 0;
    int16_t m_nAngle = 0;
    bool m_bTipShape = true;
    // The ends as marked, on the line.
    UPoint m_aEnds[2];
    int m_nEnds = 0;
};
