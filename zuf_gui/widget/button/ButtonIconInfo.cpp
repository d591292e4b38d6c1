#include "ButtonIconInfo.h"

ButtonIconInfo::~ButtonIconInfo() = default;

void ButtonIconInfo::ResetData(const UImage* image, short leftMargin, unsigned maskColour)
{
    m_pImage = image;
    m_nLeftMargin = leftMargin;
    m_nMaskColor = maskColour;
}
