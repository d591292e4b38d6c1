#pragma once

#include "UCursorOutputDevice.h"
#include "URect.h"

#include <cstdint>
#include <memory>

class UBufferDevice;
class ULock;

// The cursor device of a display device with its own cursor surface: the
// cursor's dots are drawn into a screen-sized ARGB buffer and every change is
// copied from it into the display's cursor surface, so nothing under the
// cursor has to be saved and restored. One lock serialises drawing, surface
// updates and resizing, since the cursor thread and the main task both use
// the device.
//
// Rectangles are taken with inclusive corners (left, top, right, bottom).
class ZUF_GUI_EXPORT UDixCursorOutputDevice : public UCursorOutputDevice
{
public:
    UDixCursorOutputDevice(int displayIndex, int width, int height);
    ~UDixCursorOutputDevice() override;

    // Copies the rectangle of the buffer into the cursor surface.
    void OnCursorShown(const URect& rect) override;
    // Makes the rectangle of the buffer transparent and clears it on the
    // cursor surface.
    void ToHideCursor(const URect& rect) override;
    // Dots outside the screen are ignored.
    void PutPixel(int x, int y, uint32_t colour) override;
    void UpdateScreenSize(int width, int height) override;

    // For tests: the pixel of the cursor image.
    uint32_t GetPixel(int x, int y) const;

private:
    bool CheckPoint(int x, int y) const;
    // Intersects `rect` (inclusive corners) with the screen; false when
    // nothing is left.
    bool ProofreadRect(int& left, int& top, int& right, int& bottom) const;
    void Update(const URect& rect);

    int32_t mWidth;
    int32_t mHeight;
    std::unique_ptr<UBufferDevice> m_pBufferDevice;
    std::unique_ptr<ULock> m_pLock;
};
