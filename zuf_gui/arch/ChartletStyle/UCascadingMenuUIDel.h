#pragma once

#include "UMenuItemElemUIdel.h"
#include "ZufGuiExport.h"

// Paints a menu body in its colour role, unless its parent draws it.
class ZUF_GUI_EXPORT UCascadingMenuUIDel : public UMenuItemElemUIdel
{
public:
    UCascadingMenuUIDel() = default;
    UCascadingMenuUIDel(const UCascadingMenuUIDel&) = default;
    UCascadingMenuUIDel& operator=(const UCascadingMenuUIDel&) = default;
    ~UCascadingMenuUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
