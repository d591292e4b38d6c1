#pragma once

#include "HaldenExport.h"
#include "UMultiText.h"

#include <cstdint>

// A multi-line text whose background colour the application sets instead
// of the skin.
class HALDEN_EXPORT UBgColorChangableMultiText : public UMultiText
{
public:
    static constexpr int kType = 203;
    static constexpr unsigned kDefaultBgColor = 0x828282u;

    UBgColorChangableMultiText(UObject* parent, int id, short x, short y, short width, short height);

    int GetType() const override { return kType; }
    // Stores the colour and repaints, only when it changes.
    virtual void SetBgColor(unsigned colour);
    unsigned GetBgColor() override { return m_nBgColor; }

private:
    uint32_t m_nBgColor = kDefaultBgColor;
};
