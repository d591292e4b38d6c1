#pragma once

// The two hepatorenal-index circles in one drawer, liver (A) and kidney
// (B), each of a set diameter in whole millimetres: circle A follows the
// cursor until a click places it, then circle B until the next click.
// Turning the track ball widens or narrows the circle being placed by a
// millimetre a step. The length per pixel (millimetres) turns diameters
// into pixels; with none known they count as pixels. The shape record
// holds both circles (each only once it has a position). Stored as a
// two-circle record of the centres, with the diameters as further points.

#include "UEllipse.h"
#include "UOutliner.h"

#include <cstdint>
#include <memory>

class OUTLINER_EXPORT UKeenHRICircleDrawer : public UOutliner
{
public:
    static constexpr int16_t s_nDefaultDiamMm = 10;
    static constexpr int16_t s_nSmallestDiamMm = 1;

    UKeenHRICircleDrawer(IOutlinerEventHandler* p_handler, float f_mm_per_pixel);

    // The diameter and, when both coordinates are non-zero, the centre.
    void UpdateCircleA(int16_t n_diam_mm, const UPoint& center);
    void UpdateCircleB(int16_t n_diam_mm, const UPoint& center);
    int16_t GetDiamA() const { return m_anDiamMm[0]; }
    int16_t GetDiamB() const { return m_anDiamMm[1]; }
    bool HasCircle(int n_circle) const { return n_circle >= 0 && n_circle < 2 && m_abPlaced[n_circle]; }
    UPoint GetCenter(int n_circle) const { return n_circle >= 0 && n_circle < 2 ? m_aCenters[n_circle] : UPoint(); }
    // The circle (0 for A, 1 for B); null before it has a position.
    std::unique_ptr<UEllipse> MakeCircle(int n_circle) const;

    // The circles are whole wherever they stand: a move updates the results.
    bool OnMouseMove(int x, int y) override;
    bool OnRotate(int n_amount) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // False, and nothing changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

protected:
    void OnPointSet(int n_state, const UPoint& point) override;

private:
    void Update(int n_circle, int16_t n_diam_mm, const UPoint& center);

    float m_fMmPerPixel;
    int16_t m_anDiamMm[2] = {s_nDefaultDiamMm, s_nDefaultDiamMm};
    UPoint m_aCenters[2];
    bool m_abPlaced[2] = {false, false};
};
