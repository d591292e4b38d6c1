#pragma once

#include "UMenuPopupItem.h"
#include "ZufGuiExport.h"

// A pop-up entry used as a menu title: the title's font, height and painter,
// and a sub-menu of choices behind a triangle at the right.
class ZUF_GUI_EXPORT UMenuSelectableTitle : public UMenuPopupItem
{
public:
    UMenuSelectableTitle(UObject* parent, int id, UCascadingMenuData* data);
    // A title of the given place and size without choices (the painters'
    // tests draw such titles).
    UMenuSelectableTitle(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuSelectableTitle() override;

    int GetType() const override { return 36; }
    const char* GetClassName() const override { return "UMenuSelectableTitle"; }
    void GetItemMargin(short& left, short& right) override;
};
