#pragma once

#include "HaldenExport.h"
#include "UTouchPadDraw.h"

#include <cstdint>

class UGraphObject;

// The tracing surface of a shadow panel: a draw widget over the whole
// touch screen that keeps the touch panel's background surface in sync
// with the image area of the main screen, and clears it when it goes.
class HALDEN_EXPORT UTouchPadTraceBase : public UTouchPadDraw
{
public:
    static constexpr int kTraceId = 0x1050001;

    explicit UTouchPadTraceBase(UGraphObject* parent);
    ~UTouchPadTraceBase() override;

    int16_t GetImageAreaX() const { return m_nImageX; }
    int16_t GetImageAreaY() const { return m_nImageY; }

protected:
    // --- appended -------------------------------------------------------------
    // Display 0 copies the image area into the background surface.
    virtual void SyncSurface();
    void ClearSurface();

private:
    int16_t m_nImageX = 0;
    int16_t m_nImageY = 0;
};
