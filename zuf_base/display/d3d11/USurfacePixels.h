#pragma once

#include "DXDirtyRect.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

// The pixel buffer of a surface with its dirty rectangle: texture-width rows
// of 0xAARRGGBB words. Every rectangle given to it is first cut to the
// buffer, so no operation reaches outside it, whatever the window size the
// caller checked the rectangle against; what was cut away is simply not
// touched. No lock: the owning surface holds its own.
class ZUF_BASE_EXPORT USurfacePixels
{
public:
    USurfacePixels(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    uint32_t* Data() { return mPixels.data(); }
    const uint32_t* Data() const { return mPixels.data(); }
    const RECT& DirtyRect() const { return mDirtyRect; }

    // The part of rect (the whole buffer for null) inside the buffer; false
    // when nothing is left.
    bool Clip(const RECT* rect, RECT& inside) const;
    // True when rect (null: the whole buffer) lies wholly inside.
    bool Holds(const RECT* rect) const;

    // Copies rows of source, pitch pixels apart (below 1: the rectangle's
    // width), into rect and marks it dirty.
    void Load(const uint32_t* source, int pitch, const RECT* rect);
    void Fill(uint32_t colour, const RECT* rect);
    // Copies (or with blend puts over) rect into destination, whose rows are
    // pitch pixels apart (below 1: the rectangle's width).
    void Read(uint32_t* destination, int pitch, const RECT* rect, bool blend) const;

    // Merges the part of rect inside the buffer (null: the whole buffer).
    void MarkDirty(const RECT* rect);
    void ClearDirty() { DXClearDirtyRect(&mDirtyRect); }

private:
    int mWidth;
    int mHeight;
    std::vector<uint32_t> mPixels;
    RECT mDirtyRect;
};
