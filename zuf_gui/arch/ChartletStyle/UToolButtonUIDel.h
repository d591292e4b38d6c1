#pragma once

#include "UButtonUIDelegate.h"
#include "ZufGuiExport.h"

// Paints tool buttons: the button family's background, picture and
// caption, the picture being the icon of the button's picture base name
// with a suffix of its state (or, while animating and enabled, its normal
// image), centred.
class ZUF_GUI_EXPORT UToolButtonUIDel : public UButtonUIDelegate
{
public:
    UToolButtonUIDel() = default;
    UToolButtonUIDel(const UToolButtonUIDel&) = default;
    UToolButtonUIDel& operator=(const UToolButtonUIDel&) = default;
    ~UToolButtonUIDel() override;

    // A new UToolButton.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintPicture(UButton* button) override;
    // Where the picture starts: centred in the button.
    virtual int GetPicStartX(int buttonWidth, int pictureWidth);

    // The icon suffix of a paint state.
    static const char* PicSuffix(UWidgetState state);
};
