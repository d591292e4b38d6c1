#pragma once

#include "UButtonUIDelegate.h"
#include "ZufGuiExport.h"

// Paints cursor tool buttons: background and the plain button picture,
// never a caption.
class ZUF_GUI_EXPORT UCursorToolButtonUIDel : public UButtonUIDelegate
{
public:
    UCursorToolButtonUIDel() = default;
    UCursorToolButtonUIDel(const UCursorToolButtonUIDel&) = default;
    UCursorToolButtonUIDel& operator=(const UCursorToolButtonUIDel&) = default;
    ~UCursorToolButtonUIDel() override;

    // A new UCursorToolButton.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
    // A dashed frame round the whole button in the colour, with corner
    // radii 5, rounded when the button has corners.
    void PaintDashedBorder(const UWidget* widget, unsigned colour);
};
