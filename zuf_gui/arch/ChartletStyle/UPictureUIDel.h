#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints raw-pixel pictures: the part of the picture's block that the widget
// covers (never more than the block's own width and height), leaving out
// the picture's masked background colour (after a fill in the colour
// information "PictureBkGroundColor") when it masks one.
class ZUF_GUI_EXPORT UPictureUIDel : public UWidgetUIDelegate
{
public:
    UPictureUIDel();
    ~UPictureUIDel() override;

    // A new UPicture, transparent to its parent.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // With the paint-all flag the paint region becomes the picture's clip
    // region for the rest of the paint.
    void PaintEvent(UGraphObject* target) override;
};
