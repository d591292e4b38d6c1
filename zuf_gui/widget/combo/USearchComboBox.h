#pragma once

#include "UMXComboBox.h"
#include "ZufGuiExport.h"

// An MX combo box turned into a search field: a 40 x 40 search icon at the
// left instead of the arrow, no label, and, with input enabled, a search
// edit to the right of the icon whose text picks the matching entries.
class ZUF_GUI_EXPORT USearchComboBox : public UMXComboBox
{
public:
    USearchComboBox(UObject* parent, int id, short x, short y, short width, short height,
                    UCtrlAbstractFactory* factory = nullptr);
    ~USearchComboBox() override;

    // Enabling makes the search edit once; disabling keeps it.
    void InputEnable(bool enable) override;

    static constexpr short kIconSize = 40;
};
