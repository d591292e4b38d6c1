#include "UImgMerge.h"

#include "DXDirtyRect.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UDisplaySurface.h"
#include "UGlobalSurface.h"
#include "URect.h"
#include "USurfaceBlend.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
long PixelCount(const URect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return 0;
    return static_cast<long>(rect.Width()) * rect.Height();
}
} // namespace

void UImgMerge::BlendPixels(unsigned int* destination, const unsigned int* source, long count)
{
    // The display surfaces' exact rule (signed, truncated toward zero); the
    // display's own vector read-out rounds differently and is not used.
    static_assert(sizeof(unsigned int) == sizeof(uint32_t));
    constexpr long chunk = 1L << 30;
    for (long done = 0; done < count; done += chunk)
        USurfaceBlend::BlendRowPlain(reinterpret_cast<uint32_t*>(destination + done),
                                     reinterpret_cast<const uint32_t*>(source + done),
                                     static_cast<int>(std::min(chunk, count - done)));
}

int UImgMerge::ReadActiveList(UDisplayDevice* device, int* handles)
{
    if (device == nullptr)
        return 0;
    const int count = std::clamp(device->GetActiveSurfaceCount(), 0, UDisplayDevice::MAX_SURFACE_NR);
    std::fill(handles, handles + UDisplayDevice::MAX_SURFACE_NR, -1);
    device->GetActiveSurfaceList(handles, count);
    return count;
}

void UImgMerge::ReadSurface(UDisplayDevice* device, int handle, unsigned int* pixels, const URect& rect, bool blend)
{
    const long count = PixelCount(rect);
    UDisplaySurface* surface = device != nullptr ? device->GetSurfacePtr(handle) : nullptr;
    if (surface == nullptr || count == 0 || pixels == nullptr)
        return;
    const RECT area{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
    if (!blend)
    {
        surface->GetSurfaceData(reinterpret_cast<int*>(pixels), rect.Width(), &area, false);
        return;
    }
    // What the surface does not cover stays transparent and so leaves the
    // pixels below unchanged.
    std::vector<unsigned int> layer(static_cast<size_t>(count), 0u);
    surface->GetSurfaceData(reinterpret_cast<int*>(layer.data()), rect.Width(), &area, false);
    BlendPixels(pixels, layer.data(), count);
}

void UImgMerge::GetPureUltrasoundImage(unsigned int* pixels, const URect& rect)
{
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(0);
    int handles[UDisplayDevice::MAX_SURFACE_NR];
    const int count = ReadActiveList(device, handles);
    for (int i = 0; i < count; ++i)
        if (handles[i] == UGlobalSurface::IMG)
            ReadSurface(device, handles[i], pixels, rect, false);
}

void UImgMerge::MergeUltrasoundImage(unsigned int* pixels, bool withoutGui, const URect& rect, bool skipTopmost)
{
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(0);
    if (device == nullptr)
        return;
    device->SurfaceLock();
    int handles[UDisplayDevice::MAX_SURFACE_NR];
    int count = ReadActiveList(device, handles);
    if (skipTopmost && count > 0)
        --count;
    for (int i = 0; i < count; ++i)
    {
        const int handle = handles[i];
        if (withoutGui && (handle == UGlobalSurface::GUI || handle == UGlobalSurface::CURSOR))
            continue;
        ReadSurface(device, handle, pixels, rect, handle != UGlobalSurface::IMG);
    }
    device->SurfaceUnLock();
}
