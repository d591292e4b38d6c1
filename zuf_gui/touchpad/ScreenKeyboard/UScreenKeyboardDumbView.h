#pragma once

#include "UScreenKeyboardView.h"
#include "ZufGuiExport.h"

class UScreenKeyBoardLayout;

// The plain keyboard view: the US tables without AltGr and without dead
// keys, for the input methods without a keyboard of their own. Under the
// English language there is nothing to switch to, and the IME key is
// disabled.
class ZUF_GUI_EXPORT UScreenKeyboardDumbView : public UScreenKeyboardView
{
public:
    UScreenKeyboardDumbView(UObject* parent, UScreenKeyBoardLayout* layout);

protected:
    void CreateKeys() override;
    void SetImeIcon() override;

private:
    // The language id of English.
    static constexpr int ENGLISH_LANGUAGE = 1;
};
