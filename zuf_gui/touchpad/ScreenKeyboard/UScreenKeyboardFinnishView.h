#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

// The Finnish keyboard view: ^, `, ~, ¨ and ´ are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardFinnishView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardFinnishView(UObject* parent, UScreenKeyBoardLayout* layout);
};
