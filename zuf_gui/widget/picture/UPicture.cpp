#include "UPicture.h"

#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"

UPicture::UPicture(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_pPicData(nullptr),
      m_nMaskedBgColor(0),
      m_bColorMasked(false),
      m_bPaintAllRect(false)
{
    InitMouseTransparent(true);
    SetBorderStyle(0, 0);
}

UPicture::~UPicture() = default;

UWidget::UWidgetState UPicture::GetWidgetState()
{
    return IsDisabled() ? STATE_DISABLE : STATE_NORMAL;
}

void UPicture::SetPicData(const unsigned* pixels)
{
    m_pPicData = pixels;
    Repaint();
}

void UPicture::LoadPicture(const char* name)
{
    const UImage* img = UIconLib::Instance()->LoadIcon(UString(name != nullptr ? name : ""), true);
    ZUF_ASSERT(img);
    if (img == nullptr)
        return;
    SetWidth(static_cast<short>(img->Width()));
    SetHeight(static_cast<short>(img->Height()));
    SetPicData(img->Data());
}

void UPicture::LoadPicture(const UImage* img)
{
    ZUF_ASSERT(img);
    if (img == nullptr)
        return;
    SetPicData(img->Data());
}

void UPicture::ApplyMasked(bool masked)
{
    m_bColorMasked = masked;
    SetTransparentToParent(masked);
    Repaint();
}

void UPicture::SetMaskedBgColor(unsigned colour, bool masked)
{
    m_nMaskedBgColor = colour;
    if (masked != m_bColorMasked)
        ApplyMasked(masked);
    Repaint();
}

void UPicture::SeBgColorMasked(bool masked)
{
    if (masked != m_bColorMasked)
        ApplyMasked(masked);
}
