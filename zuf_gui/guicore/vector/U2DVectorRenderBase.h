#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class U2DVectorRenderExport;

// The pen: a colour and a current point over a target it does not own.
class ZUF_GUI_EXPORT U2DVectorRenderBase
{
public:
    explicit U2DVectorRenderBase(U2DVectorRenderExport* target);
    virtual ~U2DVectorRenderBase();

    // Sets the colour and answers the previous one.
    uint32_t SetColor(const uint32_t* colour);
    uint32_t Color() const { return m_nColour; }
    void MoveTo(int16_t x, int16_t y);
    // A line from the current point, which then becomes (x, y).
    void LineTo(int16_t x, int16_t y);
    // Vertical and horizontal lines leave out their end point (a single
    // point is drawn); slanted lines draw both ends.
    void DrawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
    int16_t CurrentX() const { return m_nX; }
    int16_t CurrentY() const { return m_nY; }
    U2DVectorRenderExport* Target() const { return m_pTarget; }

private:
    uint32_t m_nColour = 0;
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    U2DVectorRenderExport* m_pTarget;
};
