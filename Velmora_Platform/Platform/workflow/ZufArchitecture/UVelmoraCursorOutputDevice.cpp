/*
 * Keeps the cursor's dots in one static buffer that all instances share, and cuts coordinates to
 * the screen before they reach it. The constructor and destructor count the instances to decide
 * when that buffer is made and deleted. PutPixel only changes the buffer; the notifier hears of it
 * through OnCursorShown, while ToHideCursor clears and notifies in one call.
 */
#include "UVelmoraCursorOutputDevice.h"

#include "UBufferDevice.h"
#include "ULock.h"
#include "URect.h"
#include "UZuvavirCursorOutputNotifyBase.h"

#include <algorithm>
#include <mutex>

UBufferDevice* UVelmoraCursorOutputDevice::m_pOutputDev = nullptr;
UZuvavirCursorOutputNotifyBase* UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify = nullptr;
int UVelmoraCursorOutputDevice::s_nDevices = 0;

namespace
{
// The buffer device's sizes are 16-bit.
short BufferSide(int side)
{
    // The clamp has to come before the cast: 40000 becomes 32767, whereas a bare cast to short
    // would give -25536.
    return static_cast<short>(std::clamp(side, 0, 32767));
}
} // namespace

UVelmoraCursorOutputDevice::UVelmoraCursorOutputDevice(int kind, int width, int height)
    : UCursorOutputDevice(kind), m_nWidth(std::clamp(width, 0, 32767)), m_nHeight(std::clamp(height, 0, 32767)),
      m_pLock(std::make_unique<ULock>())
{
    // Only the first device's size shapes the buffer here; a later device with another size draws
    // into the buffer as it stands.
    if (m_pOutputDev == nullptr)
        m_pOutputDev = new UBufferDevice(0u, BufferSide(m_nWidth), BufferSide(m_nHeight));
    ++s_nDevices;
}

UVelmoraCursorOutputDevice::~UVelmoraCursorOutputDevice()
{
    // Another device may still draw into the shared buffer: only the last
    // one takes it away.
    if (--s_nDevices == 0)
    {
        delete m_pOutputDev;
        m_pOutputDev = nullptr;
    }
}

// Without a buffer both limits are 0 and every point fails, which is why PutPixel can use
// m_pOutputDev after this test alone.
bool UVelmoraCursorOutputDevice::CheckPoint(int x, int y) const
{
    // A buffer that could not be made as large as asked holds only its own
    // size.
    const int width = std::min(m_nWidth, m_pOutputDev != nullptr ? m_pOutputDev->GetSize().GetWidth() : 0);
    const int height = std::min(m_nHeight, m_pOutputDev != nullptr ? m_pOutputDev->GetSize().GetHeight() : 0);
    return x >= 0 && x < width && y >= 0 && y < height;
}

void UVelmoraCursorOutputDevice::ProofreadRect(URect& rect) const
{
    // A rectangle wholly off the screen comes out inverted: with width 100, left 120 and right 130
    // become 120 and 99. Callers must therefore compare the corners before using the result.
    rect = URect(std::max(rect.Left(), 0), std::max(rect.Top(), 0), std::min(rect.Right(), m_nWidth - 1),
                 std::min(rect.Bottom(), m_nHeight - 1));
}

void UVelmoraCursorOutputDevice::PutPixel(int x, int y, uint32_t colour)
{
    std::lock_guard<ULock> guard(*m_pLock);
    if (CheckPoint(x, y))
        m_pOutputDev->PutPixel(x, y, colour);
}

void UVelmoraCursorOutputDevice::ToHideCursor(const URect& rect)
{
    std::lock_guard<ULock> guard(*m_pLock);
    URect clipped(rect);
    ProofreadRect(clipped);
    // Left and top are at least 0 after clipping, so once the corners are in order, testing the
    // far corner covers the whole rectangle.
    if (m_pOutputDev != nullptr && clipped.Right() >= clipped.Left() && clipped.Bottom() >= clipped.Top() &&
        CheckPoint(clipped.Right(), clipped.Bottom()))
        m_pOutputDev->FillRect(clipped.Left(), clipped.Top(), clipped.Right(), clipped.Bottom(), 0u);
    Notify();
}

void UVelmoraCursorOutputDevice::OnCursorShown(const URect& rect)
{
    std::lock_guard<ULock> guard(*m_pLock);
    Update(rect);
}

// The rectangle is taken by value, so clipping it leaves the caller's own unchanged. One with no
// part on the screen causes no notification.
void UVelmoraCursorOutputDevice::Update(URect rect)
{
    ProofreadRect(rect);
    if (rect.Right() >= rect.Left() && rect.Bottom() >= rect.Top())
        Notify();
}

void UVelmoraCursorOutputDevice::UpdateScreenSize(int width, int height)
{
    // Under the lock: nothing may draw into the buffer while it is resized.
    std::lock_guard<ULock> guard(*m_pLock);
    m_nWidth = std::clamp(width, 0, 32767);
    m_nHeight = std::clamp(height, 0, 32767);
    if (m_pOutputDev != nullptr)
        m_pOutputDev->ResetSize(m_nWidth, m_nHeight);
}

void UVelmoraCursorOutputDevice::Notify()
{
    if (m_pUZuvavirCursorOutputNotify != nullptr)
        m_pUZuvavirCursorOutputNotify->CursorNotify();
}
