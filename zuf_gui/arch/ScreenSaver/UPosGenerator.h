#pragma once

#include "UPoint.h"
#include "ZufGuiExport.h"

#include <cstdint>

class URect;

// Places a picture within an area: Next moves to a new position, GetPos
// gives it. Both coordinates are -1 until the first Next.
class ZUF_GUI_EXPORT UPosGenerator
{
public:
    UPosGenerator() = default;
    virtual ~UPosGenerator() = default;

    UPosGenerator(const UPosGenerator&) = delete;
    UPosGenerator& operator=(const UPosGenerator&) = delete;

    virtual void Next() = 0;
    virtual bool IsOutOfRange() = 0;

    void GetPos(int& x, int& y) const
    {
        x = m_nCurX;
        y = m_nCurY;
    }
    void SetRange(int xStart, int yStart, int xEnd, int yEnd)
    {
        m_nXStart = xStart;
        m_nYStart = yStart;
        m_nXEnd = xEnd;
        m_nYEnd = yEnd;
    }

    // Kind 1 steps through the area, any other kind places at random. The
    // range runs from the area's left and top to the last place where a
    // picture of that size still fits (0 when it does not fit).
    static UPosGenerator* CreatePosGenerator(int kind, const URect& area, int pictureWidth, int pictureHeight);

protected:
    int32_t m_nXEnd = 0;
    int32_t m_nYEnd = 0;
    int32_t m_nXStart = 0;
    int32_t m_nYStart = 0;
    int32_t m_nCurX = -1;
    int32_t m_nCurY = -1;
};
