#pragma once

#include "GaugeworkExport.h"
#include "UPWParameterDlg.h"
#include "UUIBuilder.h"

class UButton;
class UCheckBox;
class UCtrlAbstractFactory;
class UGraphObject;
class UGroupBox;
class ULabel;

// The form of the "Auto Spectrum Calculation" dialog: its buttons, the
// group of the nineteen result boxes in a grid of four columns and the
// result label, each widget under a new local id, with the buttons' presses
// and the boxes' toggles bound to the dialog. Its buttons and boxes pair
// with those of another form of the dialog by role.
class GAUGEWORK_EXPORT UPWParameterDlg_UIBuilder : public UUIBuilder
{
public:
    using Layout = void (*)(UPWParameterDlg_UIBuilder* p_builder);

    UPWParameterDlg_UIBuilder();

    // The view creator: builds the form into a UPWParameterDlg (anything
    // else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages.
    bool DispatchByName(const char* sz_name) override;
    // OK, Cancel, Default, then the boxes; the group box and the result
    // label are not paired.
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UPWParameterDlg* m_pForm;
    UButton* m_pOkBtn;
    UButton* m_pCancelBtn;
    UButton* m_pDefaultBtn;
    UGroupBox* m_pGroupBox;
    // By switch number (the form makes them in another order).
    UCheckBox* m_apCheckBox[UPWParameterDlg::s_nBoxNum];
    ULabel* m_pResultLabel;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UPWParameterDlg_UIBuilder* p_builder);
    void Wire();
};
