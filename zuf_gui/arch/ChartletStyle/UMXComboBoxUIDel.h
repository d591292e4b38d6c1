#pragma once

#include "UComboBoxUIDel.h"
#include "ZufGuiExport.h"

// Creates the MX combo boxes of the dialog skin; painting is the combo
// box delegate's.
class ZUF_GUI_EXPORT UMXComboBoxUIDel : public UComboBoxUIDel
{
public:
    UMXComboBoxUIDel();
    ~UMXComboBoxUIDel() override;

    // A new UMXComboBox with the factory, at least "MinComboBoxHeight" high.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
};
