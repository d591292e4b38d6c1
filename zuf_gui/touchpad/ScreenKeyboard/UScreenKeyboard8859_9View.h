#pragma once

#include "UScreenKeyboard8859_View.h"
#include "ZufGuiExport.h"

// The keyboard views whose characters are those of ISO 8859-9 (Latin-5),
// Turkish: every accent of the family is a dead key, and the dotted and
// dotless i compose like i.
class ZUF_GUI_EXPORT UScreenKeyboard8859_9View : public UScreenKeyboard8859_View
{
protected:
    UScreenKeyboard8859_9View(UObject* parent, UScreenKeyBoardLayout* layout, int language);
};
