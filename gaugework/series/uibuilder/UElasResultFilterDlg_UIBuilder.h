#pragma once

// The form of the elastography result filter dialog: the row boxes Mean,
// Max, Min, SD and the column boxes A, A', Shell, Shell/A in two group
// boxes, with OK and Cancel. The creator makes the builder, which builds
// the form into the dialog and is owned by it.

#include "GaugeworkExport.h"
#include "UUIBuilder.h"

class UButton;
class UCheckBox;
class UCtrlAbstractFactory;
class UElasResultFilterDlg;
class UGraphObject;
class UGroupBox;

class GAUGEWORK_EXPORT UElasResultFilterDlg_UIBuilder : public UUIBuilder
{
public:
    static constexpr short s_nWidth = 721;
    static constexpr short s_nHeight = 354;
    using Layout = void (*)(UElasResultFilterDlg_UIBuilder* p_builder);

    UElasResultFilterDlg_UIBuilder();

    // The view creator the dialog runs: builds the form into a
    // UElasResultFilterDlg (anything else is reported and left alone),
    // which owns the builder.
    static void Create(UGraphObject* p_object);

    // The form has no pages and binds no buddies.
    bool DispatchByName(const char* sz_name) override;
    void BindBuddy(UGraphObject* p_buddy) override;

    UCtrlAbstractFactory* m_pCtrlFactory;
    UElasResultFilterDlg* m_pForm;
    // In creation order.
    UButton* m_pOkBtn;
    UButton* m_pCancelBtn;
    UGroupBox* m_pRowGroup;
    UCheckBox* m_pMeanBox;
    UCheckBox* m_pMaxBox;
    UCheckBox* m_pMinBox;
    UCheckBox* m_pSDBox;
    UGroupBox* m_pColumnGroup;
    UCheckBox* m_pShellABox;
    UCheckBox* m_pShellBox;
    UCheckBox* m_pA2Box;
    UCheckBox* m_pABox;
    int m_nScreenSizeIndex;
    Layout m_apLayout[1];

private:
    friend class UFormBuildTools;
    static void Layout0(UElasResultFilterDlg_UIBuilder* p_builder);
    void Wire();
};
