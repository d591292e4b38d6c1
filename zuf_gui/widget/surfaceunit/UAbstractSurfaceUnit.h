#pragma once

#include "URect.h"
#include "ZufGuiExport.h"

class UAnimationSurface;
class UDisplayDevice;

// One animation surface of a display device (0 the main screen, 1 the touch
// panel), which the device composes over its other surfaces: the unit loads
// pixels into it and places it with a source and a destination rectangle.
// A device index with no device is reported; the unit then has no surface
// and its operations do nothing.
class ZUF_GUI_EXPORT UAbstractSurfaceUnit
{
public:
    // The surface is made width x height under the surface of that handle.
    UAbstractSurfaceUnit(int width, int height, int underSurface, int deviceIndex, bool flag);
    virtual ~UAbstractSurfaceUnit();
    UAbstractSurfaceUnit(const UAbstractSurfaceUnit&) = delete;
    UAbstractSurfaceUnit& operator=(const UAbstractSurfaceUnit&) = delete;

    UAnimationSurface* GetAnimationSurface() const { return m_pSurface; }
    int GetDeviceIndex() const { return m_nDeviceIndex; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

protected:
    // The surface shows the source part of its pixels at the destination.
    void SetDisplayRect(const URect& source, const URect& destination);
    // Shows the part of r (where the whole surface now lies) inside visible.
    void ShowInside(const URect& r, const URect& visible);
    // Loads the whole surface from rows pitch pixels apart.
    void LoadPixels(const unsigned* pixels, int pitch);
    void FillSurface(unsigned colour, const URect* rect);

    UAnimationSurface* m_pSurface = nullptr;
    int m_nDeviceIndex;
    int m_nWidth;
    int m_nHeight;
};
