#pragma once

#include "HaldenExport.h"
#include "UBgColorChangableMultiText.h"

#include <cstdint>

// A multi-line text whose background and text colours the application sets
// instead of the skin; the text is painted in the colour set.
class HALDEN_EXPORT UColorChangableMultiText : public UBgColorChangableMultiText
{
public:
    static constexpr int kType = 204;
    static constexpr unsigned kDefaultFgColor = 0xB4B4B4u;

    UColorChangableMultiText(UObject* parent, int id, short x, short y, short width, short height);

    int GetType() const override { return kType; }
    // Stores the colour and repaints, only when it changes.
    virtual void SetFgColor(unsigned colour);
    virtual unsigned GetFgColor() { return m_nFgColor; }
    unsigned GetFontColor() override { return m_nFgColor; }

private:
    uint32_t m_nFgColor = kDefaultFgColor;
};
