/*
 * Declares the Russian view, which gives the common keyboard view its key placement and its
 * input-method icon.
 */
#pragma once

#include "UScreenKeyboardView.h"
#include "ZufGuiExport.h"

class UScreenKeyBoardLayout;

// The Russian keyboard view, without AltGr.
class ZUF_GUI_EXPORT UScreenKeyboardRussianView : public UScreenKeyboardView
{
public:
    UScreenKeyboardRussianView(UObject* parent, UScreenKeyBoardLayout* layout);

protected:
    void CreateKeys() override;
    void SetImeIcon() override;
};
