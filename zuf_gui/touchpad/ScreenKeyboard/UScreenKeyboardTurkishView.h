#pragma once

#include "UScreenKeyboard8859_9View.h"
#include "ZufGuiExport.h"

// The Turkish keyboard view: ^, `, ~, ¨, ´ and ¸ are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardTurkishView : public UScreenKeyboard8859_9View
{
public:
    UScreenKeyboardTurkishView(UObject* parent, UScreenKeyBoardLayout* layout);
};
