#include "UPictureUIDel.h"

#include "UColorInfoFile.h"
#include "UPainter.h"
#include "UPicture.h"

#include <new>

UPictureUIDel::UPictureUIDel() = default;

UPictureUIDel::~UPictureUIDel() = default;

UGraphObject* UPictureUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                    UCtrlAbstractFactory*)
{
    UPicture* picture = new (std::nothrow) UPicture(parent, id, x, y, width, height);
    if (picture != nullptr)
        picture->SetTransparentToParent(true);
    return picture;
}

void UPictureUIDel::PaintEvent(UGraphObject* target)
{
    UPicture* picture = dynamic_cast<UPicture*>(target);
    if (picture == nullptr || m_pPainter == nullptr)
        return;
    if (picture->GetPaintAllRect())
        m_pPainter->ResetPaintRegion(&picture->GetClipRegion());
    const unsigned* pixels = picture->GetPicData();
    if (pixels == nullptr)
    {
        PaintBkGround(picture);
        return;
    }
    const int w = picture->GetWidth(), h = picture->GetHeight();
    if (picture->BgColorMasked())
    {
        PaintBkGround(picture, static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("PictureBkGroundColor")));
        m_pPainter->CopyPicture(0, 0, w, h, pixels, picture->MaskedBgColor());
    }
    else
    {
        m_pPainter->CopyPicture(0, 0, w, h, pixels, 0);
    }
}
