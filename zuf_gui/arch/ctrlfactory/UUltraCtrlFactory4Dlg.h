#pragma once

#include "UCtrlAbstractFactory.h"
#include "ZufGuiExport.h"

// The factory of dialog controls: system style, and the dialog kinds of
// combo box and edit box.
class ZUF_GUI_EXPORT UUltraCtrlFactory4Dlg : public UCtrlAbstractFactory
{
public:
    static UUltraCtrlFactory4Dlg* Instance();

    UUltraCtrlFactory4Dlg(const UUltraCtrlFactory4Dlg&) = default;
    UUltraCtrlFactory4Dlg& operator=(const UUltraCtrlFactory4Dlg&) = default;
    ~UUltraCtrlFactory4Dlg() override;

    static constexpr int Code_DlgComboBox = 5;
    static constexpr int Code_DlgEditBox = 22;

    UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short width, short height) override;
    UEditBox* CreateEditBox(UObject* parent, int id, short x, short y, short width, short height) override;

protected:
    UUltraCtrlFactory4Dlg();
};
