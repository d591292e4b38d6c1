/*
 * Makes dialog controls through one shared factory, replacing only the combo box and edit box
 * codes and leaving other operations to the base class.
 */
#include "UUltraCtrlFactory4Dlg.h"

#include "WidgetDownCast.h"
#include "UComboBox.h"
#include "UEditBox.h"

UUltraCtrlFactory4Dlg::UUltraCtrlFactory4Dlg() : UCtrlAbstractFactory(UI_STYLE_DIALOG)
{
}

UUltraCtrlFactory4Dlg::~UUltraCtrlFactory4Dlg() = default;

UUltraCtrlFactory4Dlg* UUltraCtrlFactory4Dlg::Instance()
{
    // Built on the first call and shared by later callers; C++11 guarantees that concurrent first
    // calls construct it once.
    static UUltraCtrlFactory4Dlg instance;
    return &instance;
}

UComboBox* UUltraCtrlFactory4Dlg::CreateComboBox(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UComboBox>(OnCreate(parent, id, x, y, width, height, Code_DlgComboBox));
}

UEditBox* UUltraCtrlFactory4Dlg::CreateEditBox(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UEditBox>(OnCreate(parent, id, x, y, width, height, Code_DlgEditBox));
}
