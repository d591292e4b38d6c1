/*
 * Gives the touch-panel label its own type number and class name, while its drawing and text
 * handling come from UComboBoxLabel.
 */
#pragma once

#include "UComboBoxLabel.h"
#include "ZufGuiExport.h"

// The caption part of a touch-panel combo box.
class ZUF_GUI_EXPORT UTouchPadComboBoxLabel : public UComboBoxLabel
{
public:
    UTouchPadComboBoxLabel(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadComboBoxLabel() override;

    int GetType() const override { return 140; }
    const char* GetClassName() const override { return "UTouchPadComboBoxLabel"; }
};
