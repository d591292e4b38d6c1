#pragma once

#include "UString.h"

// An icon name with the colour that counts as transparent in it.
struct IconInfo
{
    UString m_strIconName;
    unsigned m_nMaskColor = 0xFFFFFF;
};
