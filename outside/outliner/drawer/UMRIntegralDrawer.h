#pragma once

// The regurgitation integral mark: two points on the time axis. It draws
// reference lines at 100 and 300 cm/s when its ruler found both rows on
// the canvas, and a V1 mark line under the cursor while the cursor is on
// the spectrum. Clicks count only while the cursor is on the spectrum.
//
// The reference lines run across the canvas region on the rows of those
// velocities (the rows of the ruler's own reckoning; a velocity scale that
// is not a finite value above 0 shows none); the V1 mark line runs down the
// canvas region through the cursor.

#include "UMarkPointsDrawer.h"

#include <cstdint>

class OUTLINER_EXPORT UMRIntegralDrawer : public UMarkPointsDrawer
{
public:
    UMRIntegralDrawer(IOutlinerEventHandler* p_handler, bool b_reference_lines, bool b_scaled_time);

    // The spectrum's velocity scale (cm/s a row), base-line row and reverse
    // flag.
    void InitImgParameter(float f_velocity_scale, int32_t n_base_line, bool b_reverse);
    void ResetCursorPos(const UPoint& point);
    void DrawV1MarkLine();
    void EraseV1MarkLine();
    bool IsClickEnabled() const { return m_bInSpectrum; }

    // An MRIntegralDrawerShapeInfo; both points the same until the second
    // one moves.
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    void DrawMarks(UPointExport* p_canvas) const override;

    // The rows of the reference velocities; false when the scale gives none.
    bool GetReferenceRows(int32_t& n_row100, int32_t& n_row300) const;

    bool HasReferenceLines() const { return m_bReferenceLines; }
    bool IsScaledTime() const { return m_bScaledTime; }
    bool IsV1MarkLineShown() const { return m_bV1MarkLine; }
    const UPoint& GetCursorPos() const { return m_ptCursor; }
    float GetVelocityScale() const { return m_fVelocityScale; }
    int32_t GetBaseLine() const { return m_nBaseLine; }
    bool IsReverse() const { return m_bReverse; }

    bool m_bInSpectrum = false;

protected:
    UShapePersistObject* NewPersistObject() const override;

private:
    bool m_bReferenceLines;
    bool m_bScaledTime;
    bool m_bV1MarkLine = false;
    UPoint m_ptCursor;
    float m_fVelocityScale = 0.0F;
    int32_t m_nBaseLine = 0;
    bool m_bReverse = false;
};
