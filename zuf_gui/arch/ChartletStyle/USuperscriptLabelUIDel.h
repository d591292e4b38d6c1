#pragma once

#include "ULabelUIDel.h"
#include "ZufGuiExport.h"

// A label delegate whose one-line caption is rich text (superscripts and
// size tags), for labels that install it as their own.
class ZUF_GUI_EXPORT USuperscriptLabelUIDel : public ULabelUIDel
{
public:
    USuperscriptLabelUIDel();
    ~USuperscriptLabelUIDel() override;

    // The rich caption cut to the user area; the label learns whether it
    // fitted.
    void PaintSingleLineTextCaption(UWidget* target) override;
};
