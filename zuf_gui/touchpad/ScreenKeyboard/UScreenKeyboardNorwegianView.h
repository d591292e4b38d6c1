#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

// The Norwegian keyboard view: ^, `, ~, ¨ and ´ are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardNorwegianView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardNorwegianView(UObject* parent, UScreenKeyBoardLayout* layout);
};
