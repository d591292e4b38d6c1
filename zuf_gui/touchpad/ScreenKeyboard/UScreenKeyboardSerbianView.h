#pragma once

#include "UScreenKeyboard8859_2View.h"
#include "ZufGuiExport.h"

// The Serbian keyboard view: every accent of ISO 8859-2 is a dead key, the
// comma of the number row among them (comma then c gives ç). The comma key
// of the lower row, whose value is PLAIN_COMMA, shows and types a plain
// comma.
class ZUF_GUI_EXPORT UScreenKeyboardSerbianView : public UScreenKeyboard8859_2View
{
public:
    static constexpr uint32_t PLAIN_COMMA = 26;

    UScreenKeyboardSerbianView(UObject* parent, UScreenKeyBoardLayout* layout);

    void OnKeyPressed(UGraphObject* key) override;
    void RefreshKeyCaptions() override;
};
