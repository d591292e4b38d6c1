#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates and paints dialogs: the base background and, on a focused dialog
// that does not fill the screen, an outline in the system colour
// "DIALOG_FRAME_COLOR" when the layout switch "DlgNeedOutLine" is 1.
class ZUF_GUI_EXPORT UDialogUIDelegate : public UWidgetUIDelegate
{
public:
    UDialogUIDelegate();
    ~UDialogUIDelegate() override;

    // "Dialog_Background_Small" for a dialog that does not fill the screen
    // while the layout switch "SmallDlgUseDifferentBg" is 1 (read on every
    // call); otherwise the skin entry's image name.
    const char* GetFolderFileName(int type, UWidgetState state, const UGraphObject* target) override;
    // A new UBaseDialog.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
};
