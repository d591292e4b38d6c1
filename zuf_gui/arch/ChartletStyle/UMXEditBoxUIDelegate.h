#pragma once

#include "UEditBoxUIDel.h"
#include "ZufGuiExport.h"

// Creates the MX skin's edit boxes, with page buttons, and paints their
// background: the paste image over the whole box, else the background
// colour.
class ZUF_GUI_EXPORT UMXEditBoxUIDelegate : public UEditBoxUIDel
{
public:
    UMXEditBoxUIDelegate();
    ~UMXEditBoxUIDelegate() override;

    // A new UMXEditBox at least "MinEditBoxHeight" high; "edit_box" is
    // reported when none was made.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    using UEditBoxUIDel::PaintBkGround;
    void PaintBkGround(UWidget* target) override;
};
