#include "UPictureUIDel.h"

#include "UColorInfoFile.h"
#include "UPainter.h"
#include "UPicture.h"

#include <algorithm>
#include <cstddef>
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
    unsigned key = 0;
    if (picture->BgColorMasked())
    {
        PaintBkGround(picture, static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("PictureBkGroundColor")));
        key = picture->MaskedBgColor();
    }
    // The block may be smaller than the widget (the widget grew after the
    // block was given) or larger (it shrank): copy only what both cover.
    const int stride = picture->GetPicWidth();
    const int w = std::min<int>(picture->GetWidth(), stride);
    const int h = std::min<int>(picture->GetHeight(), picture->GetPicHeight());
    if (w <= 0 || h <= 0)
        return;
    if (w == stride)
    {
        m_pPainter->CopyPicture(0, 0, w, h, pixels, key);
        return;
    }
    for (int row = 0; row < h; ++row)
        m_pPainter->CopyPicture(0, row, w, 1, pixels + static_cast<std::size_t>(row) * stride, key);
}
