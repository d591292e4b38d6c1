#pragma once

#include "UBufferHandler.h"
#include "UOutputDevice.h"
#include "URect.h"
#include "USpinLock.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

class UDisplayDevice;

// A memory frame buffer of 32-bit pixels (row stride = width) behind a
// screen. Drawing collects a dirty rectangle; once per repaint the load
// (CopyToDisplayBuff) hands the dirty part to a surface of a display device.
//
// Drawing and the load may run on different threads: the dirty rectangle is
// the only shared state and is guarded by a spin lock; pixels are written
// without it. A start point outside the buffer is reported and the
// operation draws or reads nothing.
class ZUF_GUI_EXPORT UFrameDevice : public UOutputDevice
{
public:
    // Over the display device of the index and its surface; the buffer takes
    // the display window's size.
    UFrameDevice(int deviceIndex, int surface);
    // No display device, no buffer, size 0 x 0.
    UFrameDevice();
    ~UFrameDevice() override;

    unsigned int GetPixel(int x, int y) const override;
    void GetPicture(int x, int y, int w, int h, unsigned int* out) const override;
    USize GetSize() override;
    // Changes only the reported size. A size needing more pixels than the
    // buffer holds is refused (reported), since drawing would then run past
    // the buffer.
    void ResetSize(int w, int h) override;
    // Final: a pixel run's own puts (PutRunPixel) are this very put.
    void PutPixel(int x, int y, unsigned int colour) final;
    void HLine(int x1, int x2, int y, unsigned int colour) override;
    void VLine(int x, int y1, int y2, unsigned int colour) override;
    void FillRect(int x1, int y1, int x2, int y2, const unsigned int* src, int srcX, int srcY,
                  int srcStride) override;
    void FillRect(int x1, int y1, int x2, int y2, unsigned int colour) override;
    void PutSegment(int x, int y, int n, const unsigned int* src) override;
    void PutPicture(int x, int y, int w, int h, const unsigned int* src, int srcStride) override;
    // dstStride <= 0 packs the rows.
    void SaveDisplayData(int x, int y, int w, int h, unsigned int* out, int dstStride) override;
    // Loads the dirty part into the surface; true when it loaded or nothing
    // was dirty.
    bool CopyToDisplayBuff() override;
    // Replaces the dirty rectangle (right and bottom exclusive).
    void SetDirty(int x1, int y1, int x2, int y2) override;
    unsigned int* GetBuffer() override { return m_pBuffer; }

    void DirectPutPixel(int x, int y, unsigned int colour);
    // Null (reported) for a point outside the buffer.
    unsigned int* GetAddress(int x, int y);
    const unsigned int* GetAddress(int x, int y) const;
    int GetAttachedSurface() const { return m_nSurface; }
    UDisplayDevice* GetDisplayDevice() const { return m_pDisplayDevice; }
    // Moves to the surface's display device, destroying the surface attached
    // before; the buffer is made anew when the window size differs.
    void SetAttachedSurface(int surface);

    // The area drawn since the last successful load.
    URect GetDirtyRect() const;
    // Between these, single pixels this thread puts gather their dirty box
    // without the lock and add it once at the end, as one rectangle: the
    // dirty rectangle after the run is the one the pixels added one by one
    // would give. Runs nest (the outermost end adds the box); pixels other
    // threads put meanwhile take the lock as always.
    void BeginPixelRun();
    void EndPixelRun();
    // Whether the open run is this thread's: asked once around a walk that
    // then puts its pixels with PutRunPixel.
    bool OwnsPixelRun() const { return mRunOwner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
    // PutPixel for the thread that owns the open run (OwnsPixelRun), inline
    // and without asking for the thread again: the same pixel and the same
    // run box. A point outside takes the reporting way.
    [[gnu::always_inline]] void PutRunPixel(int x, int y, unsigned int colour)
    {
        if (x < 0 || static_cast<unsigned int>(x) >= m_BufWidth || y < 0 ||
            static_cast<unsigned int>(y) >= m_BufHeight || m_pBuffer == nullptr)
        {
            DirectPutPixel(x, y, colour);
            return;
        }
        Row(y)[x] = colour;
        GrowRun(x, y);
    }
    // For the open run's owner about to put pixels of the box [left, right)
    // x [top, bottom) only, all of them, with plain stores: the buffer (rows
    // of `stride` pixels) with the box added to the run as those puts would
    // add it. Null, with nothing added, when the run is not this thread's or
    // the box is empty or not inside the buffer.
    unsigned int* RunBlock(int left, int top, int right, int bottom, long& stride)
    {
        if (!OwnsPixelRun() || m_pBuffer == nullptr || left < 0 || top < 0 || left >= right || top >= bottom ||
            static_cast<unsigned int>(right) > m_BufWidth || static_cast<unsigned int>(bottom) > m_BufHeight)
            return nullptr;
        GrowRun(left, top);
        GrowRun(right - 1, bottom - 1);
        stride = m_BufWidth;
        return m_pBuffer;
    }
    // Pixels the buffer holds.
    long Capacity() const { return m_nCapacity; }

protected:
    // Over a buffer someone else owns (null: none).
    UFrameDevice(unsigned int* foreign, int width, int height);

    // Takes the dirty rectangle, cut to the buffer, and leaves it empty;
    // false when nothing was dirty.
    bool TakeDirty(URect& taken);
    // Gives back an area a failed load did not deliver.
    void MergeDirty(const URect& area);
    // Allocates `pixels` pixels of its own through the buffer handler
    // (freeing any it held) and points the buffer and painter at them.
    void AllocateOwn(long pixels);

private:
    bool CheckPoint(int x, int y) const;
    // Cuts the inclusive corners of a fill to the buffer; false (reported)
    // when nothing is left to draw.
    bool ClampFill(int x1, int y1, int& x2, int& y2) const;
    void AddDirty(int left, int top, int right, int bottom);
    unsigned int* Row(int y) const { return m_pBuffer + static_cast<long>(y) * m_BufWidth; }
    void MakePainter();

    URect mDirtyRect;
    // The open pixel run: its thread, depth and the box of its pixels
    // (right and bottom exclusive; no pixel yet while left > right).
    std::atomic<std::thread::id> mRunOwner{};
    int m_nRunDepth = 0;
    // Adds the pixel (x, y) to the open run's box. Each side is written only
    // when it grows, one at a time: the next put reads them back at once, and
    // a write of all four in one vector store cannot hand single sides on to
    // those reads.
    [[gnu::always_inline]] void GrowRun(int x, int y)
    {
        if (mRunLeft > mRunRight)
        {
            mRunLeft = x;
            mRunTop = y;
            mRunRight = x + 1;
            mRunBottom = y + 1;
            return;
        }
        if (x < mRunLeft)
            mRunLeft = x;
        if (x >= mRunRight)
            mRunRight = x + 1;
        if (y < mRunTop)
            mRunTop = y;
        if (y >= mRunBottom)
            mRunBottom = y + 1;
    }
    int mRunLeft = 0, mRunTop = 0, mRunRight = -1, mRunBottom = -1;
    unsigned int* m_pBuffer = nullptr;
    uint32_t m_BufWidth = 0;
    uint32_t m_BufHeight = 0;
    mutable USpinLock mDirtyLock;
    // The display device number the device was made for; kept, not read.
    [[maybe_unused]] int m_nDeviceIndex = 0;
    int m_nSurface = -1;
    UDisplayDevice* m_pDisplayDevice = nullptr; // not owned
    UBufferHandler mBufferHandler;              // the pixels the device allocated itself
    long m_nCapacity = 0;
};
