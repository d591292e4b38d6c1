#pragma once

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UButton;
class UCtrlAbstractFactory;
class UEditText;
class UGraphObject;
class ULabel;
class UMeasKeenVTILVOTDiamInputDlg;

// The form of the LVOT diameter dialog: the name and unit labels, the
// diameter edit and the OK and Cancel buttons, with the presses bound to
// the dialog.
class GAUGEWORK_EXPORT UMeasKeenVTILVOTDiamInputDlg_UIBuilder : public UUIBuilder
{
public:
    using Layout = void (*)(UMeasKeenVTILVOTDiamInputDlg_UIBuilder* p_builder);

    UMeasKeenVTILVOTDiamInputDlg_UIBuilder();

    // The view creator: builds the form into a UMeasKeenVTILVOTDiamInputDlg
    // (anything else is reported and left alone), which owns the builder.
    static void Create(UGraphObject* p_owner);

    // The form has no pages and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UMeasKeenVTILVOTDiamInputDlg* m_pForm;
    UButton* m_pCancelBtn;
    UButton* m_pOkBtn;
    ULabel* m_pNameLabel;
    UEditText* m_pDiamEdit;
    ULabel* m_pUnitLabel;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UMeasKeenVTILVOTDiamInputDlg_UIBuilder* p_builder);
    void Wire();
};
