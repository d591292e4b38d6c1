#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UButton;
class UCtrlAbstractFactory;
class UGraphObject;
class UGroupBox;
class URAPMenuInputDlg;
class URAPRadioButton;
class URadioButton;

// The form of the RAP dialog: the OK and Cancel buttons and the group of
// the four pressure choices and the typed one, with the presses and the
// group's choice changes bound to the dialog.
class GAUGEWORK_EXPORT URAPMenuInputDlg_UIBuilder : public UUIBuilder
{
public:
    using Layout = void (*)(URAPMenuInputDlg_UIBuilder* p_builder);

    URAPMenuInputDlg_UIBuilder();

    // The view creator: builds the form into a URAPMenuInputDlg (anything
    // else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    URAPMenuInputDlg* m_pForm;
    UButton* m_pCancelBtn;
    UButton* m_pOkBtn;
    UGroupBox* m_pGroupBox;
    URadioButton* m_apChoice[4];
    URAPRadioButton* m_pEditChoice;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(URAPMenuInputDlg_UIBuilder* p_builder);
    void Wire();
};
