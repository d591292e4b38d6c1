#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

// The Swedish keyboard view: ^, `, ~, ¨ and ´ are dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardSwidishView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardSwidishView(UObject* parent, UScreenKeyBoardLayout* layout);
};
