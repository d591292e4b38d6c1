/*
 * Creates controls by pairing each creation method with a widget code and sending all of them
 * through OnCreate. That one method adds the factory's style and the factory itself and asks the
 * UI manager for the widget, so what is really built is decided there by code and style. Methods
 * with a specific return type convert the result with WidgetDownCast, while the others hand back
 * the general UGraphObject pointer. The factory keeps no record of what it created.
 */
#include "UCtrlAbstractFactory.h"

#include "WidgetDownCast.h"
#include "UUIManager.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UClickNodeT.h"
#include "UComboBox.h"
#include "UDialogTitle.h"
#include "UEditBox.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "UHeadButton.h"
#include "ULabel.h"
#include "UMultiText.h"
#include "UNChoose1PopPanel.h"
#include "UPageCtrl.h"
#include "UPanelCtrl.h"
#include "UPicture.h"
#include "UProgressCtrl.h"
#include "URadioButton.h"
#include "USearchEditText.h"
#include "USlideBlock.h"
#include "USpinBox.h"
#include "USplitHLine.h"
#include "USplitVLine.h"
#include "UUpDown.h"


// The style is stored once and goes along with every widget this factory asks for, so controls
// made by one factory share it.
UCtrlAbstractFactory::UCtrlAbstractFactory(UUIStyleType style) : mStyle(style)
{
}

UCtrlAbstractFactory::~UCtrlAbstractFactory() = default;

UGraphObject* UCtrlAbstractFactory::OnCreate(UObject* parent, int id, short x, short y, short width, short height, int code)
{
    // The code moves from last argument to first, and the style follows it. A label asked for at
    // 2, 2 with size 296 by 20 and id 0 becomes CreateWidget(Code_Label, mStyle, parent, 0, 2, 2,
    // 296, 20, this).
    return UUIManager::Instance()->CreateWidget(code, mStyle, parent, id, x, y, width, height, this);
}

UPageCtrl* UCtrlAbstractFactory::CreatePageCtrl(UObject* parent, int id, short x, short y, short width, short height)
{
    // The code and the cast type belong together: the widget built for a code has to be of the
    // class named here, so a change to one needs the matching change to the other. This holds for
    // every typed method below.
    return WidgetDownCast<UPageCtrl>(OnCreate(parent, id, x, y, width, height, Code_PageCtrl));
}

USplitVLine* UCtrlAbstractFactory::CreateSplitVLine(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<USplitVLine>(OnCreate(parent, id, x, y, width, height, Code_SplitVLine));
}

USplitHLine* UCtrlAbstractFactory::CreateSplitHLine(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<USplitHLine>(OnCreate(parent, id, x, y, width, height, Code_SplitHLine));
}

UButton* UCtrlAbstractFactory::CreateButton(UObject* parent, int id, short x, short y, short width, short height)
{
    // Callers should be ready for a null result; the virtual console, for one, tests each control
    // it gets from a factory.
    return WidgetDownCast<UButton>(OnCreate(parent, id, x, y, width, height, Code_Button));
}

UHeadButton* UCtrlAbstractFactory::CreateHeadButton(UObject* parent, int id, short x, short y, short width, short height)
{
    // Head buttons have a code of their own, so a style can supply them independently of plain
    // buttons.
    return WidgetDownCast<UHeadButton>(OnCreate(parent, id, x, y, width, height, Code_HeadButton));
}

ULabel* UCtrlAbstractFactory::CreateLabel(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<ULabel>(OnCreate(parent, id, x, y, width, height, Code_Label));
}

UEditText* UCtrlAbstractFactory::CreateEditText(UObject* parent, int id, short x, short y, short width, short height)
{
    // The control's final height may differ from the one passed in, so a caller that places
    // something beneath it should ask the control, as the virtual console does.
    return WidgetDownCast<UEditText>(OnCreate(parent, id, x, y, width, height, Code_EditText));
}

UPanelCtrl* UCtrlAbstractFactory::CreatePanelCtrl(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UPanelCtrl>(OnCreate(parent, id, x, y, width, height, Code_PanelCtrl));
}

UCheckBox* UCtrlAbstractFactory::CreateCheckBox(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UCheckBox>(OnCreate(parent, id, x, y, width, height, Code_CheckBox));
}

UGroupBox* UCtrlAbstractFactory::CreateGroupBox(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UGroupBox>(OnCreate(parent, id, x, y, width, height, Code_GroupBox));
}

URadioButton* UCtrlAbstractFactory::CreateRadioButton(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<URadioButton>(OnCreate(parent, id, x, y, width, height, Code_RadioButton));
}

UGraphObject* UCtrlAbstractFactory::CreateHScrollBar(UObject* parent, int id, short x, short y, short width, short height)
{
    // No conversion is made for either scroll bar: the caller gets the base pointer and must
    // convert it itself to reach anything more specific.
    return OnCreate(parent, id, x, y, width, height, Code_HScrollBar);
}

UGraphObject* UCtrlAbstractFactory::CreateVScrollBar(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_VScrollBar);
}

USlideBlock* UCtrlAbstractFactory::CreateSlideBlock(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<USlideBlock>(OnCreate(parent, id, x, y, width, height, Code_SlideBlock));
}

UUpDown* UCtrlAbstractFactory::CreateUpDown(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UUpDown>(OnCreate(parent, id, x, y, width, height, Code_UpDown));
}

USpinBox* UCtrlAbstractFactory::CreateSpinBox(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<USpinBox>(OnCreate(parent, id, x, y, width, height, Code_SpinBox));
}

UMultiText* UCtrlAbstractFactory::CreateMultiText(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UMultiText>(OnCreate(parent, id, x, y, width, height, Code_MultiText));
}

UProgressCtrl* UCtrlAbstractFactory::CreateProgressCtrl(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UProgressCtrl>(OnCreate(parent, id, x, y, width, height, Code_ProgressCtrl));
}

UPicture* UCtrlAbstractFactory::CreatePicture(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UPicture>(OnCreate(parent, id, x, y, width, height, Code_Picture));
}

UComboBox* UCtrlAbstractFactory::CreateComboBox(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UComboBox>(OnCreate(parent, id, x, y, width, height, Code_ComboBox));
}

UGraphObject* UCtrlAbstractFactory::CreateListView(UObject* parent, int id, short x, short y, short width, short height)
{
    // The list, tree and table methods from here to CreateTableView also return the base pointer,
    // each with its own code. The old and new variants of a view are therefore separate requests,
    // not one code switched by style.
    return OnCreate(parent, id, x, y, width, height, Code_ListView);
}

UGraphObject* UCtrlAbstractFactory::CreateTreeView(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_TreeView);
}

UGraphObject* UCtrlAbstractFactory::CreateNewTreeView(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_NewTreeView);
}

UGraphObject* UCtrlAbstractFactory::CreateListControl(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_ListControl);
}

UGraphObject* UCtrlAbstractFactory::CreateNewListView(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_NewListView);
}

UGraphObject* UCtrlAbstractFactory::CreateTableView(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_TableView);
}

UEditBox* UCtrlAbstractFactory::CreateEditBox(UObject* parent, int id, short x, short y, short width, short height)
{
    // Unlike the views around it, the edit box comes back as its own type, so line limits and
    // read-only state can be set without a cast by the caller.
    return WidgetDownCast<UEditBox>(OnCreate(parent, id, x, y, width, height, Code_EditBox));
}

UGraphObject* UCtrlAbstractFactory::CreateTable(UObject* parent, int id, short x, short y, short width, short height)
{
    // Code_Table is separate from Code_TableView above; the two must not be swapped, and as both
    // methods return the base pointer the compiler would not notice.
    return OnCreate(parent, id, x, y, width, height, Code_Table);
}

UClickNodeT* UCtrlAbstractFactory::CreateClickNodeT(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UClickNodeT>(OnCreate(parent, id, x, y, width, height, Code_ClickNodeT));
}

UDialogTitle* UCtrlAbstractFactory::CreateDialogTitle(UObject* parent, int id, short x, short y, short width, short height)
{
    return WidgetDownCast<UDialogTitle>(OnCreate(parent, id, x, y, width, height, Code_DialogTitle));
}

UGraphObject* UCtrlAbstractFactory::CreatePopupListview(UObject* parent, int id, short x, short y, short width, short height)
{
    // The general popup list and the combo box's popup list below have separate codes, although
    // both come back as the base pointer.
    return OnCreate(parent, id, x, y, width, height, Code_PopupListview);
}

UGraphObject* UCtrlAbstractFactory::CreateComboBoxPopUpListView(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_ComboBoxPopUpListView);
}

UGraphObject* UCtrlAbstractFactory::CreateFuncToolPopListSliderButton(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_FuncToolPopListSliderButton);
}

UNChoose1PopPanel* UCtrlAbstractFactory::CreateEditAddPanelOnOther(UObject* parent, int id, short x, short y, short width, short height)
{
    // The class returned does not follow the method's name: this code stands for a
    // UNChoose1PopPanel. The counterpart for images below promises no more than a UGraphObject.
    return WidgetDownCast<UNChoose1PopPanel>(OnCreate(parent, id, x, y, width, height, Code_EditAddPanelOnOther));
}

UGraphObject* UCtrlAbstractFactory::CreateEditAddPanelOnImg(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_EditAddPanelOnImg);
}

UGraphObject* UCtrlAbstractFactory::CreateTouchpadEditNullButtonForControlPanel(UObject* parent, int id, short x, short y, short width, short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_TouchpadEditNullButtonForControlPanel);
}

USearchEditText* UCtrlAbstractFactory::CreateSearchEditText(UObject* parent, int id, short x, short y, short width, short height)
{
    // The search field has its own code and type, so asking for a plain edit text does not yield
    // one.
    return WidgetDownCast<USearchEditText>(OnCreate(parent, id, x, y, width, height, Code_SearchEditText));
}
