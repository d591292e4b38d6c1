#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UAlsVelMenuInputDlg;
class UButton;
class UCtrlAbstractFactory;
class UGraphObject;
class UGroupBox;
class ULabel;
class URAPRadioButton;
class URadioButton;

// The form of the aliasing-velocity dialog: the OK and Cancel buttons and the
// group of the two velocity choices, the typed one and its hint, with the
// presses and the group's choice changes bound to the dialog.
class GAUGEWORK_EXPORT UAlsVelMenuInputDlg_UIBuilder : public UUIBuilder
{
public:
    using Layout = void (*)(UAlsVelMenuInputDlg_UIBuilder* p_builder);

    UAlsVelMenuInputDlg_UIBuilder();

    // The view creator: builds the form into a UAlsVelMenuInputDlg (anything
    // else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UAlsVelMenuInputDlg* m_pForm;
    UButton* m_pCancelBtn;
    UButton* m_pOkBtn;
    UGroupBox* m_pGroupBox;
    URadioButton* m_pTopRadio;
    URadioButton* m_pBottomRadio;
    URAPRadioButton* m_pEditChoice;
    ULabel* m_pHintLabel;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UAlsVelMenuInputDlg_UIBuilder* p_builder);
    void Wire();
};
