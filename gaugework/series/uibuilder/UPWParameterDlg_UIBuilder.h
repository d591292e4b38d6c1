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
// group of the nineteen result boxes and the result label, with the
// buttons' presses and the boxes' toggles bound to the dialog. Its buttons
// and boxes pair with those of another form of the dialog by role.
class GAUGEWORK_EXPORT UPWParameterDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr int s_nDefaultBtnId = 0x4003;
    static constexpr int s_nGroupBoxId = 0x4001;
    static constexpr int s_nResultLabelId = 0x4002;
    static constexpr int s_nFirstBoxId = 0x4100;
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
    ULabel* m_pResultLabel;
    // By switch number.
    UCheckBox* m_apCheckBox[UPWParameterDlg::s_nBoxNum];
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UPWParameterDlg_UIBuilder* p_builder);
    void Wire();
};
