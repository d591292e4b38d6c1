/*
 * Owns one animation surface, made by a display device in the constructor and given back to the
 * device of the same index in the destructor. In between, derived units load or fill its pixels
 * and place it by rectangles, which are turned into RECT just before the call. The operations
 * check for a null surface first, so a unit whose surface was not made stays usable but shows
 * nothing.
 */
#include "UAbstractSurfaceUnit.h"

#include "UAnimationSurface.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UException.h"

namespace
{
RECT ToRect(const URect& r)
{
    return RECT{r.Left(), r.Top(), r.Right(), r.Bottom()};
}
} // namespace

UAbstractSurfaceUnit::UAbstractSurfaceUnit(int width, int height, int underSurface, int deviceIndex, bool flag)
    : m_nDeviceIndex(deviceIndex), m_nWidth(width), m_nHeight(height)
{
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(deviceIndex);
    ZUF_ASSERT_MSG(NULL != device, "no display device for the surface unit");
    // A width or height of 0 or less leaves the surface null without a report, unlike a missing
    // device.
    if (device != nullptr && width > 0 && height > 0)
        m_pSurface = device->CreateAnimationSurface(width, height, underSurface, flag);
}

UAbstractSurfaceUnit::~UAbstractSurfaceUnit()
{
    if (m_pSurface == nullptr)
        return;
    // The device is looked up again because the unit keeps its index, not a pointer; if the device
    // is gone by now, nothing is destroyed.
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(m_nDeviceIndex);
    if (device != nullptr)
        device->DestroyAnimationSurface(m_pSurface);
}

void UAbstractSurfaceUnit::SetDisplayRect(const URect& source, const URect& destination)
{
    if (m_pSurface == nullptr)
        return;
    RECT s = ToRect(source);
    RECT d = ToRect(destination);
    m_pSurface->SetDisplayRect(&s, &d);
}

void UAbstractSurfaceUnit::ShowInside(const URect& r, const URect& visible)
{
    URect part = r;
    part &= visible;
    // The source is the visible part moved into the surface's own coordinates, so both rectangles
    // have one size and nothing is scaled. With r from (100, 50) to (300, 150) and visible from
    // (150, 0) to (400, 120), the destination is (150, 50) to (300, 120) and the source (50, 0) to
    // (200, 70).
    URect source = part;
    source.Offset(-r.Left(), -r.Top());
    SetDisplayRect(source, part);
}

void UAbstractSurfaceUnit::LoadPixels(const unsigned* pixels, int pitch)
{
    if (m_pSurface != nullptr && pixels != nullptr)
        m_pSurface->Load(reinterpret_cast<const int*>(pixels), pitch, nullptr);
}

void UAbstractSurfaceUnit::FillSurface(unsigned colour, const URect* rect)
{
    if (m_pSurface == nullptr)
        return;
    if (rect == nullptr)
    {
        m_pSurface->Fill(colour, nullptr);
        return;
    }
    RECT r = ToRect(*rect);
    m_pSurface->Fill(colour, &r);
}
