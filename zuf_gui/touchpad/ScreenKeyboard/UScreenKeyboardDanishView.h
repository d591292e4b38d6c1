#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

// The Danish keyboard view: ^, `, ~, ¨ and ´ are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardDanishView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardDanishView(UObject* parent, UScreenKeyBoardLayout* layout);
};
