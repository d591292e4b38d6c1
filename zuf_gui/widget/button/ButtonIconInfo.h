#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UImage;

// An exported icon record for callers that keep one icon with its left
// margin and see-through colour; the image belongs to the icon library.
class ZUF_GUI_EXPORT ButtonIconInfo
{
public:
    ButtonIconInfo() = default;
    ButtonIconInfo(const ButtonIconInfo& other) = default;
    ButtonIconInfo& operator=(const ButtonIconInfo& other) = default;
    virtual ~ButtonIconInfo();

    const UImage* GetImage() const { return m_pImage; }
    short GetLeftMargin() const { return m_nLeftMargin; }
    unsigned GetMaskColor() const { return m_nMaskColor; }
    void SetMaskColor(unsigned colour) { m_nMaskColor = colour; }
    void ResetData(const UImage* image, short leftMargin, unsigned maskColour);

private:
    const UImage* m_pImage = nullptr;
    int16_t m_nLeftMargin = 3;
    uint32_t m_nMaskColor = 0;
};
