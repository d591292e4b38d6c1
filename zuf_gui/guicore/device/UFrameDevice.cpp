/*
 * Draws into a frame buffer, either a pooled block of its own or memory handed in, and records the
 * changed area as one bounding rectangle. Drawing calls clip, write and then mark;
 * CopyToDisplayBuff takes the mark and loads that part into the display surface. A pixel run lets
 * one thread gather its single-pixel marks without the lock and hand them over at the end. The
 * lock guards the dirty rectangle, not the pixels, the size or the painter, and the painter has to
 * be rebuilt whenever buffer or size changes.
 */
#include "UFrameDevice.h"

#include "DXDirtyRect.h"
#include "LargeBufPool.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UException.h"
#include "UScopedLocker.h"
#include "UScreenLikeDevExport.h"
#include "UZavazevPainter.h"

#include "PixelFill.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
long PixelsOf(long w, long h)
{
    return w > 0 && h > 0 ? w * h : 0;
}

// The test CheckPoint makes, inline for the single-pixel calls: CheckPoint
// (reporting) runs only for a point that fails it.
inline bool InFrame(int x, int y, uint32_t width, uint32_t height)
{
    return x >= 0 && static_cast<unsigned int>(x) < width && y >= 0 && static_cast<unsigned int>(y) < height;
}

bool HasArea(const URect& r)
{
    return r.Width() > 0 && r.Height() > 0;
}
} // namespace

UFrameDevice::UFrameDevice()
{
    m_pExport = new UScreenLikeDevExport(this);
}

UFrameDevice::UFrameDevice(int deviceIndex, int surface) : m_nDeviceIndex(deviceIndex), m_nSurface(surface)
{
    m_pDisplayDevice = UDisplayDeviceManager::GetDevice(deviceIndex);
    ZUF_ASSERT_MSG(m_pDisplayDevice, "no display device under the index");
    if (m_pDisplayDevice != nullptr)
    {
        // Both sides are set before AllocateOwn, because the painter it builds reads them.
        m_BufWidth = m_pDisplayDevice->WindowWidth();
        m_BufHeight = m_pDisplayDevice->WindowHeight();
        AllocateOwn(PixelsOf(m_BufWidth, m_BufHeight));
    }
    m_pExport = new UScreenLikeDevExport(this);
}

// Foreign memory is only pointed at: the buffer handler stays unallocated, so the destructor frees
// nothing, and the existing pixels are not cleared. With a null pointer the size is kept but there
// is no buffer, and a derived class can still call AllocateOwn.
UFrameDevice::UFrameDevice(unsigned int* foreign, int width, int height)
    : m_pBuffer(foreign), m_BufWidth(static_cast<uint32_t>(std::max(width, 0))),
      m_BufHeight(static_cast<uint32_t>(std::max(height, 0)))
{
    if (m_pBuffer != nullptr)
    {
        m_nCapacity = PixelsOf(m_BufWidth, m_BufHeight);
        MakePainter();
    }
    m_pExport = new UScreenLikeDevExport(this);
}

UFrameDevice::~UFrameDevice()
{
    // The painter draws into the buffer: it goes first.
    delete m_pZavazevPainter;
    m_pZavazevPainter = nullptr;
    if (mBufferHandler.Allocated())
        lfree(&mBufferHandler);
}

// Replaces the current buffer with a zeroed block owned by the device. The caller sets the width
// and height to match the pixel count beforehand. For 0 pixels, or when no memory is obtained,
// both sides become 0, so that later bounds tests fail.
void UFrameDevice::AllocateOwn(long pixels)
{
    delete m_pZavazevPainter;
    m_pZavazevPainter = nullptr;
    if (mBufferHandler.Allocated())
        lfree(&mBufferHandler);
    m_pBuffer = nullptr;
    m_nCapacity = 0;
    if (pixels > 0)
    {
        Lalloc(&mBufferHandler, static_cast<size_t>(pixels) * sizeof(unsigned int), alignof(unsigned int), __FILE__,
               __LINE__);
        ZUF_ASSERT(mBufferHandler.Allocated());
    }
    if (!mBufferHandler.Allocated())
    {
        m_BufWidth = 0;
        m_BufHeight = 0;
        return;
    }
    // Pinned for the device's life: the painter and the display load keep
    // addresses into it.
    m_pBuffer = static_cast<unsigned int*>(mBufferHandler.GetPtr());
    m_nCapacity = pixels;
    std::memset(m_pBuffer, 0, static_cast<size_t>(pixels) * sizeof(unsigned int));
    MakePainter();
}

void UFrameDevice::MakePainter()
{
    delete m_pZavazevPainter;
    m_pZavazevPainter = nullptr;
    if (m_pBuffer != nullptr && m_BufWidth > 0 && m_BufHeight > 0)
        m_pZavazevPainter =
            new UZavazevPainter(m_pBuffer, static_cast<int>(m_BufWidth), static_cast<int>(m_BufHeight), true);
}

USize UFrameDevice::GetSize()
{
    return USize(static_cast<int>(m_BufWidth), static_cast<int>(m_BufHeight));
}

// Never takes new memory. With a capacity of 1764000 pixels (1680 x 1050), 1050 x 1680 is
// accepted, while 1681 x 1050 needs 1765050 and leaves the size as it was.
void UFrameDevice::ResetSize(int w, int h)
{
    ZUF_ASSERT(w >= 0 && h >= 0);
    ZUF_ASSERT_MSG(PixelsOf(w, h) <= m_nCapacity, "the buffer holds fewer pixels");
    if (w < 0 || h < 0 || PixelsOf(w, h) > m_nCapacity)
        return;
    m_BufWidth = static_cast<uint32_t>(w);
    m_BufHeight = static_cast<uint32_t>(h);
    MakePainter();
}

bool UFrameDevice::CheckPoint(int x, int y) const
{
    ZUF_ASSERT(x >= 0 && (unsigned int)x < m_BufWidth);
    ZUF_ASSERT(y >= 0 && (unsigned int)y < m_BufHeight);
    return x >= 0 && static_cast<unsigned int>(x) < m_BufWidth && y >= 0 && static_cast<unsigned int>(y) < m_BufHeight;
}

// Grows the mark to the box around old and new: (0, 0, 10, 10) joined with (90, 90, 100, 100)
// gives (0, 0, 100, 100). Right and bottom are exclusive. An empty mark is replaced instead of
// joined, or its leftover corner would stretch the box.
void UFrameDevice::AddDirty(int left, int top, int right, int bottom)
{
    UScopedLocker guard(&mDirtyLock);
    if (HasArea(mDirtyRect))
        mDirtyRect.SetRect(std::min(mDirtyRect.Left(), left), std::min(mDirtyRect.Top(), top),
                           std::max(mDirtyRect.Right(), right), std::max(mDirtyRect.Bottom(), bottom));
    else
        mDirtyRect.SetRect(left, top, right, bottom);
}

// Replaces the mark where AddDirty would grow it, so an empty rectangle cancels a pending load.
void UFrameDevice::SetDirty(int x1, int y1, int x2, int y2)
{
    UScopedLocker guard(&mDirtyLock);
    mDirtyRect.SetRect(x1, y1, x2, y2);
}

URect UFrameDevice::GetDirtyRect() const
{
    UScopedLocker guard(&mDirtyLock);
    return mDirtyRect;
}

// Reads and clears the mark under one hold of the lock, so a mark from another thread falls either
// into this result or into the next. When nothing is marked, taken is left as the caller passed
// it.
bool UFrameDevice::TakeDirty(URect& taken)
{
    UScopedLocker guard(&mDirtyLock);
    if (!HasArea(mDirtyRect))
    {
        mDirtyRect.Empty();
        return false;
    }
    // Cut to the buffer on every side: SetDirty takes any rectangle.
    mDirtyRect.SetRect(std::max(mDirtyRect.Left(), 0), std::max(mDirtyRect.Top(), 0),
                       std::min<long>(mDirtyRect.Right(), m_BufWidth), std::min<long>(mDirtyRect.Bottom(), m_BufHeight));
    taken = mDirtyRect;
    // Cleared now, not after the load: whatever another thread marks while
    // the load runs stays marked for the next one.
    mDirtyRect.Empty();
    // Cutting can leave nothing: on a buffer 100 wide, a mark from x = 100 to 120 ends with left
    // and right both 100. The mark is then dropped and the caller has nothing to load.
    return HasArea(taken);
}

void UFrameDevice::MergeDirty(const URect& area)
{
    AddDirty(area.Left(), area.Top(), area.Right(), area.Bottom());
}

bool UFrameDevice::CopyToDisplayBuff()
{
    URect taken;
    // Nothing to load counts as success.
    if (!TakeDirty(taken))
        return true;
    bool loaded = false;
    if (m_pDisplayDevice != nullptr && m_pBuffer != nullptr)
    {
        RECT rect{taken.Left(), taken.Top(), taken.Right(), taken.Bottom()};
        // The address is that of the rectangle's first pixel, while the width passed is the whole
        // buffer's, which is the distance from one row to the next.
        loaded = m_pDisplayDevice->LoadSurface(m_nSurface, reinterpret_cast<const int*>(Row(taken.Top()) + taken.Left()),
                                               static_cast<int>(m_BufWidth), &rect);
    }
    // Joined to the current mark, not written over it, since another thread may have marked pixels
    // during the load.
    if (!loaded)
        MergeDirty(taken); // the next load tries again
    return loaded;
}

void UFrameDevice::SetAttachedSurface(int surface)
{
    // A surface of -1 means none is held. The old surface is destroyed through the device that
    // held it, so this comes before the device pointer changes.
    if (m_nSurface != -1 && m_pDisplayDevice != nullptr)
        m_pDisplayDevice->DestroySurface(m_nSurface);
    m_pDisplayDevice = UDisplayDeviceManager::GetDeviceFromSurfaceHandle(surface);
    m_nSurface = surface;
    ZUF_ASSERT_MSG(m_pDisplayDevice, "no display device owns the surface");
    if (m_pDisplayDevice == nullptr)
        return;
    const uint32_t width = m_pDisplayDevice->WindowWidth();
    const uint32_t height = m_pDisplayDevice->WindowHeight();
    // The pixel count decides: going from 800 x 600 to 600 x 800 (480000 each) keeps the block and
    // its contents and only renews the sides and the painter. Another count gets a zeroed block.
    if (PixelsOf(width, height) != PixelsOf(m_BufWidth, m_BufHeight) || m_pBuffer == nullptr)
    {
        m_BufWidth = width;
        m_BufHeight = height;
        AllocateOwn(PixelsOf(width, height));
    }
    else
    {
        m_BufWidth = width;
        m_BufHeight = height;
        MakePainter();
    }
}

const unsigned int* UFrameDevice::GetAddress(int x, int y) const
{
    return CheckPoint(x, y) && m_pBuffer != nullptr ? Row(y) + x : nullptr;
}

unsigned int* UFrameDevice::GetAddress(int x, int y)
{
    return const_cast<unsigned int*>(std::as_const(*this).GetAddress(x, y));
}

// Starts a run for this thread, or nests into the one it already has. The relaxed load is enough
// for the test, because a thread's id is stored and removed only by that thread.
void UFrameDevice::BeginPixelRun()
{
    const std::thread::id self = std::this_thread::get_id();
    if (mRunOwner.load(std::memory_order_relaxed) == self)
    {
        ++m_nRunDepth;
        return;
    }
    // One run at a time: while another thread runs, this one stays on the
    // lock (its end then finds no run of its own).
    std::thread::id none;
    // Acquire pairs with the release store in EndPixelRun, so a new owner sees the depth and box
    // as the last owner left them before it resets them.
    if (!mRunOwner.compare_exchange_strong(none, self, std::memory_order_acquire, std::memory_order_relaxed))
        return;
    m_nRunDepth = 1;
    mRunLeft = mRunTop = 0;
    // Right below left means that nothing has been drawn in this run; EndPixelRun then marks
    // nothing.
    mRunRight = mRunBottom = -1;
}

// The owner test comes first, so a thread without a run never touches the depth of another's. Only
// the outermost end hands over the box: begin, begin, end, end takes the depth through 1, 2, 1, 0.
void UFrameDevice::EndPixelRun()
{
    if (mRunOwner.load(std::memory_order_relaxed) != std::this_thread::get_id() || --m_nRunDepth > 0)
        return;
    if (mRunLeft <= mRunRight)
        AddDirty(mRunLeft, mRunTop, mRunRight, mRunBottom);
    // Ownership is given up last, since another thread may reset the box as soon as this store is
    // seen.
    mRunOwner.store(std::thread::id(), std::memory_order_release);
}

void UFrameDevice::DirectPutPixel(int x, int y, unsigned int colour)
{
    if (!InFrame(x, y, m_BufWidth, m_BufHeight))
    {
        CheckPoint(x, y);
        return;
    }
    if (m_pBuffer == nullptr)
        return;
    Row(y)[x] = colour;
    // Outside a run, each pixel takes the dirty lock to mark a 1 x 1 rectangle. The owner of a run
    // grows its own box instead, which no other thread touches.
    if (mRunOwner.load(std::memory_order_relaxed) != std::this_thread::get_id())
    {
        AddDirty(x, y, x + 1, y + 1);
        return;
    }
    GrowRun(x, y);
}

void UFrameDevice::PutPixel(int x, int y, unsigned int colour)
{
    DirectPutPixel(x, y, colour);
}

unsigned int UFrameDevice::GetPixel(int x, int y) const
{
    if (!InFrame(x, y, m_BufWidth, m_BufHeight))
    {
        CheckPoint(x, y);
        return 0;
    }
    return m_pBuffer != nullptr ? Row(y)[x] : 0;
}

void UFrameDevice::HLine(int x1, int x2, int y, unsigned int colour)
{
    ZUF_ASSERT(x2 >= 0);
    // The width is widened to long before 1 is taken off: as an unsigned value, a width of 0 would
    // wrap, while here it gives -1 and the line is refused.
    x2 = std::min<long>(x2, static_cast<long>(m_BufWidth) - 1);
    ZUF_ASSERT(0 <= x1 && x1 <= x2);
    ZUF_ASSERT(y >= 0 && (unsigned int)y < m_BufHeight);
    if (!(0 <= x1 && x1 <= x2) || !(y >= 0 && static_cast<unsigned int>(y) < m_BufHeight) || m_pBuffer == nullptr)
        return;
    FillPixels(Row(y) + x1, colour, static_cast<size_t>(x2 - x1 + 1));
    // The line's end is inclusive and the mark's is exclusive: x from 5 to 9 fills five pixels and
    // marks 5 to 10.
    AddDirty(x1, y, x2 + 1, y + 1);
}

void UFrameDevice::VLine(int x, int y1, int y2, unsigned int colour)
{
    ZUF_ASSERT(x >= 0 && (unsigned int)x < m_BufWidth);
    ZUF_ASSERT(y2 >= 0);
    y2 = std::min<long>(y2, static_cast<long>(m_BufHeight) - 1);
    ZUF_ASSERT(0 <= y1 && y1 <= y2);
    if (!(x >= 0 && static_cast<unsigned int>(x) < m_BufWidth) || !(0 <= y1 && y1 <= y2) || m_pBuffer == nullptr)
        return;
    for (int y = y1; y <= y2; ++y)
        Row(y)[x] = colour;
    AddDirty(x, y1, x + 1, y2 + 1);
}

// Cuts x2 and y2 in the caller's variables, so its loops and its mark use the cut values. The near
// corner is not moved: a rectangle starting at -1 is refused whole.
bool UFrameDevice::ClampFill(int x1, int y1, int& x2, int& y2) const
{
    ZUF_ASSERT(x2 >= 0);
    ZUF_ASSERT(y2 >= 0);
    x2 = std::min<long>(x2, static_cast<long>(m_BufWidth) - 1);
    y2 = std::min<long>(y2, static_cast<long>(m_BufHeight) - 1);
    ZUF_ASSERT(0 <= x1 && x1 <= x2);
    ZUF_ASSERT(0 <= y1 && y1 <= y2);
    return 0 <= x1 && x1 <= x2 && 0 <= y1 && y1 <= y2 && m_pBuffer != nullptr;
}

void UFrameDevice::FillRect(int x1, int y1, int x2, int y2, unsigned int colour)
{
    if (!ClampFill(x1, y1, x2, y2))
        return;
    for (int y = y1; y <= y2; ++y)
        FillPixels(Row(y) + x1, colour, static_cast<size_t>(x2 - x1 + 1));
    AddDirty(x1, y1, x2 + 1, y2 + 1);
}

void UFrameDevice::FillRect(int x1, int y1, int x2, int y2, const unsigned int* src, int srcX, int srcY,
                            int srcStride)
{
    if (src == nullptr || !ClampFill(x1, y1, x2, y2))
        return;
    // The source offset needs no correction for clipping, because only the right and bottom edges
    // are ever cut.
    for (int y = y1; y <= y2; ++y)
        std::memcpy(Row(y) + x1, src + srcX + static_cast<long>(srcY + y - y1) * srcStride,
                    sizeof(unsigned int) * static_cast<size_t>(x2 - x1 + 1));
    AddDirty(x1, y1, x2 + 1, y2 + 1);
}

void UFrameDevice::PutSegment(int x, int y, int n, const unsigned int* src)
{
    if (!CheckPoint(x, y) || m_pBuffer == nullptr || src == nullptr || n <= 0)
        return;
    // CheckPoint has placed x inside the width and n is positive, so count is at least 1.
    const long count = std::min<long>(n, static_cast<long>(m_BufWidth) - x);
    std::memcpy(Row(y) + x, src, sizeof(unsigned int) * static_cast<size_t>(count));
    // Marks all n pixels, even those cut from the copy; TakeDirty trims the excess.
    AddDirty(x, y, x + n, y + 1);
}

void UFrameDevice::PutPicture(int x, int y, int w, int h, const unsigned int* src, int srcStride)
{
    if (!CheckPoint(x, y) || m_pBuffer == nullptr || src == nullptr || w <= 0 || h <= 0)
        return;
    const long rows = std::min<long>(h, static_cast<long>(m_BufHeight) - y);
    const long columns = std::min<long>(w, static_cast<long>(m_BufWidth) - x);
    // Each row of a narrow picture lies in another page of both buffers,
    // where the processor's own read-ahead does not follow: the next row's
    // cache lines are asked for while this one is copied (a prefetch never
    // faults).
    constexpr long kLinePixels = 64 / sizeof(unsigned int);
    for (long i = 0; i < rows; ++i)
    {
        unsigned int* dst = Row(y + static_cast<int>(i)) + x;
        const unsigned int* from = src + i * srcStride;
        // The last row has no next row to ask for. With 4-byte pixels one step is 16 pixels, so 40
        // columns are asked for at offsets 0, 16 and 32.
        if (i + 1 < rows)
            for (long c = 0; c < columns; c += kLinePixels)
            {
                // The argument 1 asks for the target line for writing; the source line is asked
                // for reading.
                __builtin_prefetch(dst + m_BufWidth + c, 1);
                __builtin_prefetch(from + srcStride + c);
            }
        std::memcpy(dst, from, sizeof(unsigned int) * static_cast<size_t>(columns));
    }
    // The full extent: the next load cuts it to the buffer.
    AddDirty(x, y, x + w, y + h);
}

void UFrameDevice::GetPicture(int x, int y, int w, int h, unsigned int* out) const
{
    if (!CheckPoint(x, y) || m_pBuffer == nullptr || out == nullptr || w <= 0 || h <= 0)
        return;
    const long rows = std::min<long>(h, static_cast<long>(m_BufHeight) - y);
    const long columns = std::min<long>(w, static_cast<long>(m_BufWidth) - x);
    for (long i = 0; i < rows; ++i)
        std::memcpy(out + i * columns, Row(y + static_cast<int>(i)) + x,
                    sizeof(unsigned int) * static_cast<size_t>(columns));
}

// Reads a part of the frame back without touching the dirty mark. The size is cut to the buffer
// before the row step is chosen, so without a positive dstStride the rows are packed at the cut
// width: at x = 90 in a buffer 100 wide, w = 20 puts them 10 pixels apart.
void UFrameDevice::SaveDisplayData(int x, int y, int w, int h, unsigned int* out, int dstStride)
{
    if (!CheckPoint(x, y) || m_pBuffer == nullptr || out == nullptr || w <= 0 || h <= 0)
        return;
    // The sum is made in long, so a very large w cannot overflow before it is cut.
    if (static_cast<long>(x) + w - 1 >= static_cast<long>(m_BufWidth))
        w = static_cast<int>(m_BufWidth) - x;
    if (static_cast<long>(y) + h - 1 >= static_cast<long>(m_BufHeight))
        h = static_cast<int>(m_BufHeight) - y;
    const long step = dstStride > 0 ? dstStride : w;
    for (int i = 0; i < h; ++i)
        std::memcpy(out + i * step, Row(y + i) + x, sizeof(unsigned int) * static_cast<size_t>(w));
}
