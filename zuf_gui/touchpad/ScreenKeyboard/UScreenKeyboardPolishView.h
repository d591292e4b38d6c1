#pragma once

#include "UScreenKeyboardView.h"
#include "ZufGuiExport.h"

class UScreenKeyBoardLayout;

// The Polish keyboard view: the US tables with the Polish letters under
// AltGr.
class ZUF_GUI_EXPORT UScreenKeyboardPolishView : public UScreenKeyboardView
{
public:
    UScreenKeyboardPolishView(UObject* parent, UScreenKeyBoardLayout* layout);

protected:
    void CreateKeys() override;
    void SetImeIcon() override;
};
