#pragma once

#include "UScreenKeyboard8859_View.h"
#include "ZufGuiExport.h"

// The keyboard views of the Central European languages, whose characters
// are those of ISO 8859-2 (Latin-2): they share that family's accents and
// composition tables, and use every one of them, the comma (a cedilla
// below) where the language has it.
class ZUF_GUI_EXPORT UScreenKeyboard8859_2View : public UScreenKeyboard8859_View
{
protected:
    UScreenKeyboard8859_2View(UObject* parent, UScreenKeyBoardLayout* layout, int language, bool commaIsDeadKey);
};
