#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

// The Icelandic keyboard view: ^, `, ¨, ´ and ° are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardIcelandicView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardIcelandicView(UObject* parent, UScreenKeyBoardLayout* layout);
};
