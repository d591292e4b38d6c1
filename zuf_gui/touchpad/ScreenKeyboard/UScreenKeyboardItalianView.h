/*
 * Declares the Italian view, which gives the common keyboard view its key placement and its
 * input-method icon.
 */
#pragma once

#include "UScreenKeyboardView.h"
#include "ZufGuiExport.h"

class UScreenKeyBoardLayout;

// The Italian keyboard view, without dead keys.
class ZUF_GUI_EXPORT UScreenKeyboardItalianView : public UScreenKeyboardView
{
public:
    UScreenKeyboardItalianView(UObject* parent, UScreenKeyBoardLayout* layout);

protected:
    void CreateKeys() override;
    void SetImeIcon() override;
};
