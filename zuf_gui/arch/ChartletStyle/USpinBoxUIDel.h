#pragma once

#include "UEditTextUIDelegate.h"
#include "ZufGuiExport.h"

// Creates spin boxes; they are painted as edits.
class ZUF_GUI_EXPORT USpinBoxUIDel : public UEditTextUIDelegate
{
public:
    USpinBoxUIDel();
    ~USpinBoxUIDel() override;

    // A new USpinBox with the factory, as high as requested.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
};
