#include "UGraphObjectCapture.h"

#include "UDIB.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"

namespace
{
UImage* NewImage(IMG_RGB_FORMAT format, int w, int h, const unsigned* pixels, int step)
{
    if (format == IMG_RGB_OPAQUE)
        return new UImage(w, h, pixels, step);
    return new UImage(w, h, pixels, IMG_RGB_ALPHA, step);
}
} // namespace

UImage* UGraphObjectCapture::SaveImg(IMG_RGB_FORMAT format, bool onlyShown, bool onlyCanBeVisible)
{
    if (m_GraphObject == nullptr)
    {
        ZUF_ASSERT(NULL != m_GraphObject);
        return nullptr;
    }
    const URegion* p_srn_reg = m_GraphObject->GetScreenRegion();
    ZUF_ASSERT(p_srn_reg);
    if (p_srn_reg == nullptr)
        return nullptr;
    const UPoint* posi = m_GraphObject->GetPosi();
    const int x = posi->GetX();
    const int y = posi->GetY();
    const URect& bound = m_GraphObject->GetBoundRect();
    const URect& screen = p_srn_reg->GetBoundRect();
    if (x < 0 || y < 0 || x + bound.Width() > screen.Width() || y + bound.Height() > screen.Height())
        return SaveImgAllRect(format, onlyShown, onlyCanBeVisible);
    return SaveImgScrRect(format, onlyShown, onlyCanBeVisible);
}

UImage* UGraphObjectCapture::SaveImgScrRect(IMG_RGB_FORMAT format, bool onlyShown, bool onlyCanBeVisible)
{
    ZUF_ASSERT(NULL != m_GraphObject);
    if (m_GraphObject == nullptr)
        return nullptr;
    const URegion* p_srn_reg = m_GraphObject->GetScreenRegion();
    ZUF_ASSERT(p_srn_reg);
    if (p_srn_reg == nullptr)
        return nullptr;
    const int sw = p_srn_reg->GetBoundRect().Width();
    const int sh = p_srn_reg->GetBoundRect().Height();
    UImage canvas(sw, sh, nullptr, sw);
    UImageDevice device(&canvas);
    UGraphObject::PaintCompletedWindows(&device, &device, m_GraphObject->Begin(), m_GraphObject->End(), onlyShown,
                                        onlyCanBeVisible, 0, nullptr);
    const UPoint* posi = m_GraphObject->GetPosi();
    const URect cut(posi->GetX(), posi->GetY(), posi->GetX() + m_GraphObject->GetWidth(),
                    posi->GetY() + m_GraphObject->GetHeight());
    // Only an object wholly on the screen is cut from its painting.
    if (cut.Left() < 0 || cut.Top() < 0 || cut.Right() > sw || cut.Bottom() > sh || cut.IsEmpty())
        return nullptr;
    const unsigned* from = static_cast<const UImage&>(canvas).GetAddr(posi->GetX(), posi->GetY());
    return NewImage(format, m_GraphObject->GetWidth(), m_GraphObject->GetHeight(), from, sw);
}

UImage* UGraphObjectCapture::SaveImgAllRect(IMG_RGB_FORMAT format, bool onlyShown, bool)
{
    const UPoint* posi = m_GraphObject->GetPosi();
    const int w = m_GraphObject->GetBoundRect().Width();
    const int h = m_GraphObject->GetBoundRect().Height();
    if (w <= 0 || h <= 0)
        return nullptr;
    UImage canvas(w, h, nullptr, w);
    UImageDevice device(&canvas);
    UGraphObject::PaintCompletedGraphObject(&device, &device, m_GraphObject->Begin(), m_GraphObject->End(),
                                            posi->GetX(), posi->GetY(), URect(0, 0, w, h), onlyShown);
    return NewImage(format, w, h, static_cast<const UImage&>(canvas).Data(), w);
}

void UGraphObjectCapture::SaveFile(const char* path, bool onlyShown)
{
    // An object partly off the screen is painted alone, as SaveImg does,
    // rather than cut from beyond the screen's painting.
    UImage* image = SaveImg(IMG_RGB_OPAQUE, onlyShown, false);
    if (image == nullptr)
        return;
    UPhotoFile* p_ph_file = UPhotoFactory::Instance()->GetPhoto(path);
    ZUF_ASSERT(p_ph_file);
    if (p_ph_file != nullptr)
    {
        UDIB dib(image->Height(), image->Width(), 24, nullptr);
        image->ToDIB(&dib);
        p_ph_file->Save(path, dib);
        UPhotoFactory::Instance()->ReleasePhoto(p_ph_file);
    }
    delete image;
}
