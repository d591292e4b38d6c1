#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates combo boxes and paints their background only: the label and the
// drop-down button are children with delegates of their own.
class ZUF_GUI_EXPORT UComboBoxUIDel : public UWidgetUIDelegate
{
public:
    UComboBoxUIDel();
    ~UComboBoxUIDel() override;

    // A new UComboBox with the factory, at least "MinComboBoxHeight" high.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
};
