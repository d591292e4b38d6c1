#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class URect;

// Where a cursor writes its dots: a surface above the screen content, so
// that showing and hiding the cursor never touches the screen's pixels.
class ZUF_GUI_EXPORT UCursorOutputDevice
{
public:
    explicit UCursorOutputDevice(int32_t displayId = 0) : m_nDisplayId(displayId) {}
    virtual ~UCursorOutputDevice() = default;

    // The dots inside `rect` were written: present them.
    virtual void OnCursorShown(const URect& rect) = 0;
    // Clear `rect`.
    virtual void ToHideCursor(const URect& rect) = 0;
    // One dot, 0xAARRGGBB.
    virtual void PutPixel(int x, int y, uint32_t colour) = 0;
    virtual void UpdateScreenSize(int width, int height) = 0;

    int32_t GetDisplayId() const { return m_nDisplayId; }

    UCursorOutputDevice(const UCursorOutputDevice&) = delete;
    UCursorOutputDevice& operator=(const UCursorOutputDevice&) = delete;

protected:
    int32_t m_nDisplayId;
};
