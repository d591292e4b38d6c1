#pragma once

#include "UScreenKeyboard8859_2View.h"
#include "ZufGuiExport.h"

// The Czech keyboard view: every accent of ISO 8859-2 but the comma is a
// dead key (the comma key types a comma).
class ZUF_GUI_EXPORT UScreenKeyboardCzechView : public UScreenKeyboard8859_2View
{
public:
    UScreenKeyboardCzechView(UObject* parent, UScreenKeyBoardLayout* layout);
};
