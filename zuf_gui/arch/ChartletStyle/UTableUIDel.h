#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates the classic table; its painting is the widget delegate's.
class ZUF_GUI_EXPORT UTableUIDel : public UWidgetUIDelegate
{
public:
    UTableUIDel();
    UTableUIDel(const UTableUIDel& other);
    UTableUIDel& operator=(const UTableUIDel& other);
    ~UTableUIDel() override;

    // A new UTable; a failed construction is reported.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
};
