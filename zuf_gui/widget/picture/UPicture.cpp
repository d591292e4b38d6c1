/*
 * Holds a borrowed pointer to pixels together with the size of their block. The loaders and the
 * short SetPicData all end in the three-argument SetPicData, which stores pointer and size
 * together and repaints. The pixels are not copied, so their owner must keep them alive while they
 * are shown.
 */
#include "UPicture.h"

#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageManager.h"

#include <algorithm>
#include <cstdint>

UPicture::UPicture(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_pPicData(nullptr),
      m_nPicWidth(0),
      m_nPicHeight(0),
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
    SetPicData(pixels, GetWidth(), GetHeight());
}

void UPicture::SetPicData(const unsigned* pixels, int width, int height)
{
    m_pPicData = pixels;
    // A null block gets size 0 x 0 and negative sizes become 0, so the recorded size never
    // promises pixels without a block.
    m_nPicWidth = pixels != nullptr ? std::max(0, width) : 0;
    m_nPicHeight = pixels != nullptr ? std::max(0, height) : 0;
    Repaint();
}

void UPicture::SetPicDataPtr(const unsigned char* pic_struct)
{
    ZUF_ASSERT(pic_struct);
    if (pic_struct == nullptr)
        return;
    // The size is set here because the image overload of LoadPicture leaves the widget's size
    // alone. One byte each limits it to 255 x 255.
    SetWidth(pic_struct[1]);
    SetHeight(pic_struct[2]);
    LoadPicture(UImageManager::Instance().GetPersistentImage(reinterpret_cast<intptr_t>(pic_struct)));
}

void UPicture::LoadPicture(const char* name)
{
    const UImage* img = UIconLib::Instance()->LoadIcon(UString(name != nullptr ? name : ""), true);
    ZUF_ASSERT(img);
    if (img == nullptr)
        return;
    SetWidth(static_cast<short>(img->Width()));
    SetHeight(static_cast<short>(img->Height()));
    SetPicData(img->Data(), img->Width(), img->Height());
}

void UPicture::LoadPicture(const UImage* img)
{
    // A null image is reported and the previous pixels stay shown.
    ZUF_ASSERT(img);
    if (img == nullptr)
        return;
    SetPicData(img->Data(), img->Width(), img->Height());
}

void UPicture::ApplyMasked(bool masked)
{
    m_bColorMasked = masked;
    SetTransparentToParent(masked);
    Repaint();
}

void UPicture::SetMaskedBgColor(unsigned colour, bool masked)
{
    // The colour is stored first, as ApplyMasked already asks for a repaint. The repaint at the
    // end covers a change of colour alone.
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
