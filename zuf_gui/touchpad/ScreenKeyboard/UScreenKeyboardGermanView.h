#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

// The German keyboard view: ^, ` and ´ are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardGermanView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardGermanView(UObject* parent, UScreenKeyBoardLayout* layout);
};
