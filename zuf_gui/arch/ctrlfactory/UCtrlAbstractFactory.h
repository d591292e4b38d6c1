/*
 * Gives callers one interface for making controls, so the same calling code gets different widgets
 * depending on which factory it holds. The parent, id and rectangle of an operation travel with a
 * type code to OnCreate, the protected hook that the overrides in derived factories also call with
 * codes of their own. A derived factory can therefore vary the result in two ways: by the style it
 * passes to the constructor and by overriding single operations. The style is the only state held,
 * so no operation depends on an earlier one.
 */
#pragma once

#include "UUIStyleType.h"
#include "ZufGuiExport.h"

// Forward declarations are enough here because the operations only return or take pointers. A
// source file that downcasts a widget to one of these classes needs the full header, as the dialog
// factory's source does for UComboBox and UEditBox.
class UButton;
class UCheckBox;
class UClickNodeT;
class UComboBox;
class UDialogTitle;
class UEditBox;
class UEditText;
class UGroupBox;
class UHeadButton;
class ULabel;
class UNChoose1PopPanel;
class UMultiText;
class UPageCtrl;
class UPanelCtrl;
class UPicture;
class UProgressCtrl;
class URadioButton;
class USearchEditText;
class USlideBlock;
class USpinBox;
class USplitHLine;
class USplitVLine;
class UUpDown;
class UGraphObject;
class UObject;

// Creates the standard controls by kind: each operation asks the UI manager
// for the widget of its type code, built by the delegate registered for the
// code and initialised with the factory's UI style. Null when no delegate is
// registered for the code. Controls whose classes the toolkit does not
// declare yet come back as graphic objects. The factory neither registers nor shows what it creates.
class ZUF_GUI_EXPORT UCtrlAbstractFactory
{
public:
    // The type codes the operations pass, in the order of the operations.
    enum CtrlTypeCode : int
    {
        // These values select the delegate, so they must match the codes used at registration, and
        // renumbering one side alone breaks the lookup. Derived factories keep further codes
        // outside this enum: 5, 6, 22 and 95 to 98 are taken there and must not be reused here.
        Code_PageCtrl = 42,
        Code_SplitVLine = 18,
        Code_SplitHLine = 19,
        Code_Button = 8,
        Code_HeadButton = 60,
        Code_Label = 24,
        Code_EditText = 9,
        Code_PanelCtrl = 52,
        Code_CheckBox = 30,
        Code_GroupBox = 29,
        Code_RadioButton = 31,
        // The horizontal bar has the higher number of the pair, 54 against 53. The touch-pad codes
        // follow the same pattern with 97 and 96, so do not assume that horizontal comes first.
        Code_HScrollBar = 54,
        Code_VScrollBar = 53,
        Code_SlideBlock = 62,
        Code_UpDown = 70,
        Code_SpinBox = 71,
        Code_MultiText = 26,
        Code_ProgressCtrl = 17,
        Code_Picture = 16,
        Code_ComboBox = 4,
        Code_ListView = 20,
        Code_TreeView = 55,
        Code_NewTreeView = 56,
        Code_ListControl = 58,
        Code_NewListView = 57,
        Code_TableView = 12,
        Code_EditBox = 21,
        Code_Table = 11,
        Code_ClickNodeT = 63,
        Code_DialogTitle = 14,
        Code_PopupListview = 90,
        Code_ComboBoxPopUpListView = 92,
        Code_FuncToolPopListSliderButton = 46,
        Code_EditAddPanelOnOther = 132,
        Code_EditAddPanelOnImg = 134,
        Code_TouchpadEditNullButtonForControlPanel = 130,
        // A control added after this one needs its own unused code, an operation that passes it
        // and a delegate registered for it; without the delegate the operation yields null.
        Code_SearchEditText = 149,
    };

    // Explicit, so a bare style value cannot turn into a factory by implicit conversion. Derived
    // factories fix the style here, for example UI_STYLE_IMAGE for the image factory.
    explicit UCtrlAbstractFactory(UUIStyleType style);
    UCtrlAbstractFactory(const UCtrlAbstractFactory&) = default;
    UCtrlAbstractFactory& operator=(const UCtrlAbstractFactory&) = default;
    // Virtual, so a derived factory can be destroyed through a base pointer; the derived
    // destructors are declared as overrides of it.
    virtual ~UCtrlAbstractFactory();

    // Position and size are short in every operation, so a larger int is narrowed at the call: a
    // width of 40000 would arrive as -25536. The touch-pad factory overrides this operation to
    // pass 95 instead of 42.
    virtual UPageCtrl* CreatePageCtrl(UObject* parent, int id, short x, short y, short width, short height);
    virtual USplitVLine* CreateSplitVLine(UObject* parent, int id, short x, short y, short width, short height);
    virtual USplitHLine* CreateSplitHLine(UObject* parent, int id, short x, short y, short width, short height);
    virtual UButton* CreateButton(UObject* parent, int id, short x, short y, short width, short height);
    virtual UHeadButton* CreateHeadButton(UObject* parent, int id, short x, short y, short width, short height);
    virtual ULabel* CreateLabel(UObject* parent, int id, short x, short y, short width, short height);
    virtual UEditText* CreateEditText(UObject* parent, int id, short x, short y, short width, short height);
    virtual UPanelCtrl* CreatePanelCtrl(UObject* parent, int id, short x, short y, short width, short height);
    virtual UCheckBox* CreateCheckBox(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGroupBox* CreateGroupBox(UObject* parent, int id, short x, short y, short width, short height);
    virtual URadioButton* CreateRadioButton(UObject* parent, int id, short x, short y, short width, short height);
    // Returned as the general graphic object, so the touch-pad override can hand on the result of
    // OnCreate without a downcast.
    virtual UGraphObject* CreateHScrollBar(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateVScrollBar(UObject* parent, int id, short x, short y, short width, short height);
    virtual USlideBlock* CreateSlideBlock(UObject* parent, int id, short x, short y, short width, short height);
    virtual UUpDown* CreateUpDown(UObject* parent, int id, short x, short y, short width, short height);
    virtual USpinBox* CreateSpinBox(UObject* parent, int id, short x, short y, short width, short height);
    virtual UMultiText* CreateMultiText(UObject* parent, int id, short x, short y, short width, short height);
    virtual UProgressCtrl* CreateProgressCtrl(UObject* parent, int id, short x, short y, short width, short height);
    virtual UPicture* CreatePicture(UObject* parent, int id, short x, short y, short width, short height);
    // The kind depends on the factory called: code 4 belongs to this class, 5 to the dialog
    // factory and 6 to the touch-pad factory, which replaces the dialog override in turn.
    virtual UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateListView(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateTreeView(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateNewTreeView(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateListControl(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateNewListView(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateTableView(UObject* parent, int id, short x, short y, short width, short height);
    // The dialog factory passes 22 here instead of 21, and the touch-pad factory inherits that
    // override unchanged.
    virtual UEditBox* CreateEditBox(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateTable(UObject* parent, int id, short x, short y, short width, short height);
    virtual UClickNodeT* CreateClickNodeT(UObject* parent, int id, short x, short y, short width, short height);
    virtual UDialogTitle* CreateDialogTitle(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreatePopupListview(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateComboBoxPopUpListView(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateFuncToolPopListSliderButton(UObject* parent, int id, short x, short y, short width, short height);
    // The pop panel of an N-choose-1 button; null when the made widget is none.
    virtual UNChoose1PopPanel* CreateEditAddPanelOnOther(UObject* parent, int id, short x, short y, short width, short height);
    // Unlike CreateEditAddPanelOnOther, this gives back the general type, so a caller that needs a
    // specific panel class has to downcast and check the result itself.
    virtual UGraphObject* CreateEditAddPanelOnImg(UObject* parent, int id, short x, short y, short width, short height);
    virtual UGraphObject* CreateTouchpadEditNullButtonForControlPanel(UObject* parent, int id, short x, short y, short width, short height);
    virtual USearchEditText* CreateSearchEditText(UObject* parent, int id, short x, short y, short width, short height);

    UUIStyleType GetStyle() const { return mStyle; }

protected:
    // Asks the UI manager for the widget of the code in this factory's style.
    virtual UGraphObject* OnCreate(UObject* parent, int id, short x, short y, short width, short height, int code);

private:
    // Private, so derived factories read it through GetStyle and set it only through the
    // constructor or by assignment.
    UUIStyleType mStyle;
};
