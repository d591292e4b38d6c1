#pragma once

#include "UCursorOutputDevice.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <memory>

class UBufferDevice;
class ULock;
class URect;
class UZuvavirCursorOutputNotifyBase;

// The framework cursor's device in the Qt programs: the cursor's dots go
// into one screen-sized ARGB buffer shared by every device (the Qt view's
// cursor layer shows it above the display buffer), and each change tells the
// Qt view's notifier. A pixel value of 0 is transparent.
//
// Rectangles are taken with inclusive corners (left, top, right, bottom).
// The lock serialises drawing, clearing, resizing and the notifier calls
// made inside them.
class VELMORA_PLATFORM_EXPORT UVelmoraCursorOutputDevice : public UCursorOutputDevice
{
public:
    // The shared buffer is made by the first device and goes with the last.
    UVelmoraCursorOutputDevice(int kind, int width, int height);
    ~UVelmoraCursorOutputDevice() override;

    void OnCursorShown(const URect& rect) override;
    // Makes the rectangle transparent, then notifies.
    void ToHideCursor(const URect& rect) override;
    // Dots outside the screen are ignored.
    void PutPixel(int x, int y, uint32_t colour) override;
    void UpdateScreenSize(int width, int height) override;

    bool CheckPoint(int x, int y) const;
    // Clips the rectangle to (0, 0, width - 1, height - 1).
    void ProofreadRect(URect& rect) const;

    // The buffer every device draws into; null while no device exists.
    static UBufferDevice* m_pOutputDev;
    // The Qt view's cursor layer; may be empty.
    static UZuvavirCursorOutputNotifyBase* m_pUZuvavirCursorOutputNotify;

private:
    void Update(URect rect);
    void Notify();

    int m_nWidth;
    int m_nHeight;
    std::unique_ptr<ULock> m_pLock;
    static int s_nDevices;
};
