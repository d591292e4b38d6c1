#pragma once

#include "UComboBoxLabelUIDel.h"
#include "ZufGuiExport.h"

// The combo-box label delegate of the touch panel, installed by its combo
// boxes as their label's own: paints as the combo-box label delegate.
class ZUF_GUI_EXPORT UTouchPadComboBoxLabelUIDel : public UComboBoxLabelUIDel
{
public:
    UTouchPadComboBoxLabelUIDel();
    ~UTouchPadComboBoxLabelUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
