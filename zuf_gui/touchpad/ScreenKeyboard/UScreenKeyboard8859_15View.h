#pragma once

#include "UScreenKeyboard8859_View.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <initializer_list>

// The keyboard views of the Western European languages, whose characters are those of
// ISO 8859-15 (Latin-9): they share that family's accents and composition tables.
class ZUF_GUI_EXPORT UScreenKeyboard8859_15View : public UScreenKeyboard8859_View
{
protected:
    UScreenKeyboard8859_15View(UObject* parent, UScreenKeyBoardLayout* layout, int language,
                               std::initializer_list<uint32_t> deadKeysOn);
};
