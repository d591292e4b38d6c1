#pragma once

// A circle of a set diameter, in whole millimetres, that follows the
// cursor and is placed with one click (the hepatorenal-index circles);
// its results follow the cursor before the click. Turning the track ball
// widens or narrows it by a millimetre a step.
// The length per pixel (millimetres) turns the diameter into pixels; with
// none known the diameter counts as pixels. The shape record holds the
// circle; it is stored as an ellipse record of the centre and a point on
// the circle.

#include "UOutliner.h"

#include <cstdint>

class OUTLINER_EXPORT UHRICircleDrawer : public UOutliner
{
public:
    static constexpr int16_t s_nDefaultDiamMm = 10;
    static constexpr int16_t s_nSmallestDiamMm = 1;

    UHRICircleDrawer(IOutlinerEventHandler* p_handler, float f_mm_per_pixel);

    // The diameter, held to at least the smallest one.
    void UpdateDiamMm(int16_t n_diam_mm);
    int16_t GetDiamValue() const { return m_nDiamMm; }
    float GetMmPerPixel() const { return m_fMmPerPixel; }
    // The radius in pixels.
    float RadiusPixels() const;

    // The circle is whole wherever it stands: a move updates the results.
    bool OnMouseMove(int x, int y) override;
    bool OnRotate(int n_amount) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // Two points: the centre and a point on the circle. False, and nothing
    // changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

private:
    float m_fMmPerPixel;
    int16_t m_nDiamMm = s_nDefaultDiamMm;
};
