#pragma once

#include "ULabelUIDel.h"
#include "ZufGuiExport.h"

// Paints the text part of combo boxes: background, the picture centred in
// the label's height and, when the label shows its content, the caption;
// the label's own font colour wins when it has one.
class ZUF_GUI_EXPORT UComboBoxLabelUIDel : public ULabelUIDel
{
public:
    UComboBoxLabelUIDel();
    ~UComboBoxLabelUIDel() override;

    unsigned GetFontColor(UWidget* target) override;
    // A new UComboBoxLabel; its transparency is left as made.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;

protected:
    void PaintComboBoxLabel(UWidget* target);
};
