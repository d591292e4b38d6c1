#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

// The Spanish keyboard view: ^, `, ~, ¨ and ´ are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardSpanishView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardSpanishView(UObject* parent, UScreenKeyBoardLayout* layout);
};
