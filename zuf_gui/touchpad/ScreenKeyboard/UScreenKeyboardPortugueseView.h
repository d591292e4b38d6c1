#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

// The Portuguese keyboard view: ^, `, ~, ¨ and ´ are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardPortugueseView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardPortugueseView(UObject* parent, UScreenKeyBoardLayout* layout);
};
