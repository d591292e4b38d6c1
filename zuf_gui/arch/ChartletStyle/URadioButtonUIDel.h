#pragma once

#include "ULabelUIDel.h"
#include "ZufGuiExport.h"

class URadioButton;

// Paints radio buttons as labels with a dashed focus frame around the
// caption of a focused button: always the one-line frame, one pixel
// narrower than a check box's, in the caption's colour.
class ZUF_GUI_EXPORT URadioButtonUIDel : public ULabelUIDel
{
public:
    URadioButtonUIDel();
    ~URadioButtonUIDel() override;

    // A new URadioButton, at least "MinRadioButtonHeight" high,
    // transparent to its parent.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
    void PaintMultiTextCaption(UWidget* target) override;
    // The frame in the painter's pen colour, which the caption left.
    void PaintRadioButtonFocus(URadioButton* button);
};
