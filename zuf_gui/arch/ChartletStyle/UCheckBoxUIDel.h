#pragma once

#include "ULabelUIDel.h"
#include "ZufGuiExport.h"

class UCheckBox;

// Paints check boxes as labels (the box is the label's picture) with a
// dashed focus frame around the caption of a focused box.
class ZUF_GUI_EXPORT UCheckBoxUIDel : public ULabelUIDel
{
public:
    UCheckBoxUIDel();
    ~UCheckBoxUIDel() override;

    // A new UCheckBox, at least "MinCheckBoxHeight" high, transparent to
    // its parent.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
    void PaintMultiTextCaption(UWidget* target) override;
    // The frame around the caption, in the colour role "COLOR_CHAR_DARK".
    void PaintCheckBoxFocus(UCheckBox* box);
};
