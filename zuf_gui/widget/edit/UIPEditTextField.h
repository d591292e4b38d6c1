#pragma once

#include "UEditTextField.h"
#include "ZufGuiExport.h"

// One octet of an address: three places whose placeholders are spaces. The
// caret counts as at an edge when only placeholders lie beyond it.
class ZUF_GUI_EXPORT UIPEditTextField : public UEditTextField
{
public:
    UIPEditTextField();

    bool CaretReachVisibleTextLeft() const override;
    bool CaretReachVisibleTextRight() const override;
};
