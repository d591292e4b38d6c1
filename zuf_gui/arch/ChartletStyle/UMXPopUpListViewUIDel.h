#pragma once

#include "UPopUpListViewUIDel.h"
#include "ZufGuiExport.h"

// Creates the callout-framed drop-down lists of the MX combo boxes;
// painting is the pop-up list delegate's.
class ZUF_GUI_EXPORT UMXPopUpListViewUIDel : public UPopUpListViewUIDel
{
public:
    UMXPopUpListViewUIDel();
    ~UMXPopUpListViewUIDel() override;

    // A new UMXPopupListView with arrow direction 4, the default arrow
    // image and its size.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
};
