#pragma once

// A circle of a set diameter centred on the cursor: the moves carry it,
// a click fixes it. The diameter is given in millimetres and held in
// pixels by the drawer's scale (millimetres per pixel); a rotation grows
// or shrinks it a pixel a step. It never exceeds the smaller side of the
// image rectangle. The same drawer serves as the ring (shell) of another
// circle: concentric, at a distance from the other's outline. Hands out a
// RoundDrawerShapeInfo holding a copy of the circle.

#include "OutlinerExport.h"
#include "UEllipse.h"
#include "UOutliner.h"

class OUTLINER_EXPORT URoundDrawer : public UOutliner
{
public:
    // f_mm_per_pixel of magnitude 1e-6 or less takes millimetres as pixels.
    URoundDrawer(IOutlinerEventHandler* p_handler, const URect& image, float f_mm_per_pixel, bool b_cross_cursor);

    // The diameter in millimetres; ignored when not positive.
    void UpdateRoundDiam(float f_diam_mm);
    // The diameter in pixels; 0 for a zero circle.
    float GetRoundDiam() const { return m_bZero ? 0.0F : m_fDiamPixels; }
    // No circle until the diameter is set or a shell is built.
    void ResetEllipseToZero();
    bool IsZero() const { return m_bZero; }
    // Becomes the circle around the main one's centre whose outline lies
    // f_pixels outside the main outline (inside when negative); a zero
    // circle when nothing is left of it.
    void Shell(const URoundDrawer* p_main, float f_pixels);
    // The distance of the last Shell call.
    float GetShellDistance() const { return m_fShellPixels; }
    // The circle; false for a zero circle.
    bool GetCircle(UEllipse& circle) const;
    // The horizontal diameter through the centre (empty for a zero circle).
    ULine GetDiameterLine() const;
    const URect& GetImageRect() const { return m_rcImage; }
    float GetMmPerPixel() const { return m_fMmPerPixel; }
    bool IsCrossCursor() const { return m_bCrossCursor; }

    // Moves and rotations are full shape updates: the circle is measured
    // while it is being placed.
    bool OnMouseMove(int x, int y) override;
    bool OnRotate(int n_amount) override;
    // The fixing click measures the circle where it lands before it
    // completes it.
    bool OnMouseLBDown(int x, int y) override;
    bool IsInRect(const URect& rect) const override;
    void Shadow(const UOutliner* p_source, const UPoint& offset) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // An ellipse record: the centre and both ends of the horizontal
    // diameter; a zero circle is not saved.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    void SetDiamPixels(float f_pixels);

    URect m_rcImage;
    float m_fMmPerPixel = 0.0F;
    bool m_bCrossCursor = false;
    float m_fDiamPixels = 0.0F;
    bool m_bZero = false;
    float m_fShellPixels = 0.0F;
};
