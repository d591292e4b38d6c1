#include "UDixCursorOutputDevice.h"

#include "DXDirtyRect.h"
#include "UBufferDevice.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UGlobalSurface.h"
#include "ULock.h"

#include <algorithm>
#include <mutex>

UDixCursorOutputDevice::UDixCursorOutputDevice(int displayIndex, int width, int height)
    : UCursorOutputDevice(displayIndex), mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
      m_pBufferDevice(std::make_unique<UBufferDevice>(0u, static_cast<short>(std::clamp(mWidth, 0, 32767)),
                                                      static_cast<short>(std::clamp(mHeight, 0, 32767)))),
      m_pLock(std::make_unique<ULock>())
{
    // Draw only within what the buffer holds (nothing when it got no memory,
    // or beyond the 16-bit sizes a buffer device takes).
    const USize held = m_pBufferDevice->GetSize();
    mWidth = std::min(mWidth, held.GetWidth());
    mHeight = std::min(mHeight, held.GetHeight());
}

UDixCursorOutputDevice::~UDixCursorOutputDevice() = default;

bool UDixCursorOutputDevice::CheckPoint(int x, int y) const
{
    return x >= 0 && x < mWidth && y >= 0 && y < mHeight;
}

bool UDixCursorOutputDevice::ProofreadRect(int& left, int& top, int& right, int& bottom) const
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, mWidth - 1);
    bottom = std::min(bottom, mHeight - 1);
    return left <= right && top <= bottom;
}

void UDixCursorOutputDevice::PutPixel(int x, int y, uint32_t colour)
{
    std::lock_guard<ULock> guard(*m_pLock);
    if (CheckPoint(x, y))
        m_pBufferDevice->PutPixel(x, y, colour);
}

uint32_t UDixCursorOutputDevice::GetPixel(int x, int y) const
{
    std::lock_guard<ULock> guard(*m_pLock);
    return CheckPoint(x, y) ? m_pBufferDevice->GetPixel(x, y) : 0;
}

void UDixCursorOutputDevice::OnCursorShown(const URect& rect)
{
    std::lock_guard<ULock> guard(*m_pLock);
    Update(rect);
}

void UDixCursorOutputDevice::ToHideCursor(const URect& rect)
{
    std::lock_guard<ULock> guard(*m_pLock);
    int left = rect.Left(), top = rect.Top(), right = rect.Right(), bottom = rect.Bottom();
    if (!ProofreadRect(left, top, right, bottom))
        return;
    m_pBufferDevice->FillRect(left, top, right, bottom, 0u);
    if (UDisplayDevice* display = UDisplayDeviceManager::GetDevice(m_nDisplayId))
    {
        RECT target{left, top, right + 1, bottom + 1};
        display->ClearSurface(UGlobalSurface::GetCursorSurface(), &target);
    }
}

void UDixCursorOutputDevice::UpdateScreenSize(int width, int height)
{
    // Under the lock: the cursor thread must never draw into a buffer that
    // is being replaced.
    std::lock_guard<ULock> guard(*m_pLock);
    mWidth = std::clamp(width, 0, 32767);
    mHeight = std::clamp(height, 0, 32767);
    m_pBufferDevice->ResetSize(mWidth, mHeight);
    // A buffer that could not grow holds less than the new size: draw only
    // within what it holds.
    const USize held = m_pBufferDevice->GetSize();
    mWidth = std::min(mWidth, held.GetWidth());
    mHeight = std::min(mHeight, held.GetHeight());
}

void UDixCursorOutputDevice::Update(const URect& rect)
{
    int left = rect.Left(), top = rect.Top(), right = rect.Right(), bottom = rect.Bottom();
    if (!ProofreadRect(left, top, right, bottom))
        return;
    UDisplayDevice* display = UDisplayDeviceManager::GetDevice(m_nDisplayId);
    if (display == nullptr)
        return;
    const unsigned int* source = m_pBufferDevice->GetAddress(left, top);
    if (source == nullptr)
        return;
    RECT target{left, top, right + 1, bottom + 1};
    display->LoadSurface(UGlobalSurface::GetCursorSurface(), reinterpret_cast<const int*>(source), mWidth, &target);
}
