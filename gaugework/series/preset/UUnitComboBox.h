#pragma once

#include "GaugeworkExport.h"
#include "UComboBox.h"

// The pop-up box of a unit cell: a combo box of its own class, so that the
// cell's editor can be told apart from the dialog's combo boxes.
class GAUGEWORK_EXPORT UUnitComboBox : public UComboBox
{
public:
    using UComboBox::UComboBox;
};
