#pragma once

#include "HaldenExport.h"
#include "UTouchPadButtonUIDel.h"

// Paints one half of a dual-function button: its picture, scaled down to
// fit beside its caption when too large, then the caption.
class HALDEN_EXPORT UChildFuncTouchPadButtonUIDel : public UTouchPadButtonUIDel
{
public:
    UChildFuncTouchPadButtonUIDel() = default;
    ~UChildFuncTouchPadButtonUIDel() override = default;

    void PaintEvent(UGraphObject* target) override;
    void PaintPicture(UButton* button) override;
    using UTouchPadButtonUIDel::PaintPicture;

    // The part of a half the picture stands in (top offset and height),
    // beside the caption at captionY of captionHeight with the vertical
    // alignment (0 top, 1 centre, 2 bottom); without a caption the whole
    // height.
    static void PictureArea(int height, bool hasCaption, int vAlign, int captionY, int captionHeight, int& offset,
                            int& areaHeight);
    // The size a w x h picture is scaled to in an areaW x areaH area,
    // keeping its aspect ratio; unchanged when it fits.
    static void FitSize(int w, int h, int areaW, int areaH, int& outW, int& outH);
};
