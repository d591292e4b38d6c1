#pragma once

#include "GaugeworkExport.h"
#include "UCARPWParameterDlg.h"
#include "UUIBuilder.h"

class UButton;
class UCheckBox;
class UCtrlAbstractFactory;
class UGraphObject;
class UGroupBox;
class ULabel;

// The form of the "Keen VTI" dialog: its buttons, the
// group of the twelve result boxes and the result label, with the
// buttons' presses and the boxes' toggles bound to the dialog. Its buttons
// and boxes pair with those of another form of the dialog by role.
class GAUGEWORK_EXPORT UCARPWParameterDlg_UIBuilder : public UUIBuilder
{
public:
    using Layout = void (*)(UCARPWParameterDlg_UIBuilder* p_builder);

    UCARPWParameterDlg_UIBuilder();

    // The view creator: builds the form into a UCARPWParameterDlg (anything
    // else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages.
    bool DispatchByName(const char* sz_name) override;
    // OK, Cancel, Default, the group box, then the boxes; the result label
    // is not paired.
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UCARPWParameterDlg* m_pForm;
    UButton* m_pOkBtn;
    UButton* m_pCancelBtn;
    UButton* m_pDefaultBtn;
    UGroupBox* m_pGroupBox;
    // By mask bit (switch minus 19).
    UCheckBox* m_apCheckBox[UCARPWParameterDlg::s_nBoxNum];
    ULabel* m_pResultLabel;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UCARPWParameterDlg_UIBuilder* p_builder);
    void Wire();
};
