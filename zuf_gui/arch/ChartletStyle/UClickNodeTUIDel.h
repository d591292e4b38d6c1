#pragma once

#include "UButtonUIDelegate.h"
#include "ZufGuiExport.h"

// Paints the small clickable node button of trees from its skin images
// alone: the paste image of its state, then the button's state picture.
// Never a colour fill, a caption or a border.
class ZUF_GUI_EXPORT UClickNodeTUIDel : public UButtonUIDelegate
{
public:
    UClickNodeTUIDel();
    UClickNodeTUIDel(const UClickNodeTUIDel& other);
    UClickNodeTUIDel& operator=(const UClickNodeTUIDel& other);
    ~UClickNodeTUIDel() override;

    // A new UClickNodeT.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    using UButtonUIDelegate::PaintBkGround;
    // The paste image of the widget's state over the whole widget; nothing
    // without one, or for a widget transparent to its parent and not
    // forced to paint its background.
    void PaintBkGround(UWidget* target) override;
    // Background, then the button's picture.
    void PaintEvent(UGraphObject* target) override;
};
