#pragma once

#include "UGroupBoxUIDel.h"
#include "ZufGuiExport.h"

// Creates the MX skin's group boxes, whose caption is a title widget, and
// paints no frame around them.
class ZUF_GUI_EXPORT UMXGroupBoxUIDelegate : public UGroupBoxUIDel
{
public:
    UMXGroupBoxUIDelegate();
    ~UMXGroupBoxUIDelegate() override;

    // A new UMXGroupBox, transparent to its parent.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    using UGroupBoxUIDel::PaintBorder;
    void PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right) override;
};
