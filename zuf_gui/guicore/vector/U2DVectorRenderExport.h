#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

// A target of 32-bit pixels for the vector rasteriser. Every write goes
// through SetPixel, which clips and writes at full strength.
class ZUF_GUI_EXPORT U2DVectorRenderExport
{
public:
    virtual ~U2DVectorRenderExport();
    // Reserved queries; nothing calls them.
    virtual int Reserved1() const { return 0; }
    virtual int Reserved2() const { return 0; }
    virtual uint32_t* Data() { return nullptr; }
    virtual uint32_t GetPixel(int x, int y) const;
    virtual void Clear() = 0;
    virtual void SetPixel(int x, int y, const uint32_t* colour) = 0;
    // Reserved; does nothing.
    virtual void Reserved3() {}
    // The pixels a write can change: x from 0 to width - 1, y from 0 to
    // height - 1; writes elsewhere change nothing, so lines and fills walk
    // only what lies inside. False (the default) for a target that takes
    // writes anywhere: it is given every pixel of every line.
    virtual bool WritableSize(int& width, int& height) const;

    // n > 0: x .. x + n - 1; n = 0: the single pixel x; n < 0: x down to
    // x - |n| + 1. The pixel at distance n is never covered.
    void HorizontalRun(int x, int y, int n, const uint32_t* colour);
    // The same along column x; on a target of a writable size only the
    // pixels inside it are set.
    void VerticalRun(int x, int y, int n, const uint32_t* colour);

protected:
    // Sets pixels x .. x + count - 1 of row y (count > 0), as SetPixel
    // would one by one; a target that holds its rows can do it at once.
    virtual void SetRowPixels(int x, int y, int count, const uint32_t* colour);
};
