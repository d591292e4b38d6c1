#pragma once

#include "UDialogUIDelegate.h"
#include "ZufGuiExport.h"

// Creates and paints message dialogs: the dialog, then the message
// dialog's picture at its icon position, leaving out its mask colour.
class ZUF_GUI_EXPORT UMessageDialogUIdel : public UDialogUIDelegate
{
public:
    UMessageDialogUIdel();
    ~UMessageDialogUIdel() override;

    // A new UMessageDialog.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // The widget base rule: the skin entry's background role.
    unsigned GetBkGroundColor(UWidget* target) override;
    void PaintEvent(UGraphObject* target) override;
};
