#pragma once

#include "UScreenKeyboard8859_15View.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The French keyboard view: ^, `, ~ and ¨ are dead keys, the circumflex
// only without AltGr (AltGr with the 9 key types a plain ^ at once).
class ZUF_GUI_EXPORT UScreenKeyboardFrenchView : public UScreenKeyboard8859_15View
{
public:
    UScreenKeyboardFrenchView(UObject* parent, UScreenKeyBoardLayout* layout);

    bool IsDeadKey(uint32_t code) override;
};
