#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The receiver of rasterised points. Shapes, point filters and text drawing
// hand every pixel they produce to one of these; the receiver decides what a
// point means (paint it, collect it, clip it).
class ZUF_BASE_EXPORT UPointExport
{
public:
    UPointExport() = default;
    UPointExport(const UPointExport&) = default;
    UPointExport& operator=(const UPointExport&) = default;

    // A weighted point from an antialiasing converter. Plain receivers
    // ignore the weight and the caller's clip wish and take the point as a
    // full, clipped one.
    virtual void Accept(int16_t x, int16_t y, int lightness, bool clip)
    {
        (void)lightness;
        (void)clip;
        Accept(x, y, true);
    }
    // One point; clip asks the receiver to drop points outside its clip
    // region.
    virtual void Accept(int16_t x, int16_t y, bool clip) = 0;
    // The weighted points (x + i, y) of lightness[i] for i below count,
    // those of lightness 0 left out, as that many weighted Accept calls;
    // receivers that can take a row at once override it.
    virtual void AcceptRow(int x, int y, const unsigned char* lightness, int count, bool clip)
    {
        for (int i = 0; i < count; ++i)
            if (lightness[i] != 0)
                Accept(static_cast<int16_t>(x + i), static_cast<int16_t>(y), lightness[i], clip);
    }
    // The plain points (xy[2i], xy[2i + 1]) for i below count, in order, as
    // that many plain Accept calls; receivers that can take a run at once
    // override it.
    virtual void AcceptPoints(const int16_t* xy, int count, bool clip)
    {
        for (int i = 0; i < count; ++i)
            Accept(xy[2 * i], xy[2 * i + 1], clip);
    }
    virtual void Start() {}
    virtual void Finish() {}
    // Forget what was received.
    virtual void Clear() {}
    // Forget the last n points.
    virtual void PopBack(int n) { (void)n; }

private:
    virtual int16_t GetIndex() { return 0; }

protected:
    virtual ~UPointExport() = default;
};
