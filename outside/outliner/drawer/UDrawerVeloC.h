#pragma once

// A colour velocity mark: one click at the sample point. Its ruler gives
// it the scan line (from the scan origin to the sample point) on each
// click; the cursor angle turns with rotation input. Stored as a colour
// velocity mark.

#include "UMarkPointsDrawer.h"
#include "ULine.h"

#include <cstdint>

class UPointExport;

class OUTLINER_EXPORT UDrawerVeloC : public UMarkPointsDrawer
{
public:
    UDrawerVeloC(IOutlinerEventHandler* p_handler, UPointExport* p_canvas);

    // The sample point: the placed point, or (0, 0) before the first move.
    UPoint GetPosi() const { return PointAt(0); }
    void SetScanLine(const ULine& line) { m_scanLine = line; }
    const ULine& GetScanLine() const { return m_scanLine; }
    // The scan line's angle when the shape was finished, as its ruler
    // worked it out.
    void SetFinishScanLineAngle(int16_t n_angle) { m_nFinishScanLineAngle = n_angle; }
    int16_t GetCursorAngle() const { return m_nCursorAngle; }
    UPointExport* GetCanvas() const { return m_pCanvas; }

    bool OnRotate(int n_amount) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

protected:
    UShapePersistObject* NewPersistObject() const override;
    void OnPointSet(int n_state, const UPoint& point) override;

private:
    UPointExport* m_pCanvas;
    ULine m_scanLine;
    int16_t m_nCursorAngle = 0;
    int16_t m_nFinishCursorAngle = 0;
    int16_t m_nFinishScanLineAngle = 0;
};
