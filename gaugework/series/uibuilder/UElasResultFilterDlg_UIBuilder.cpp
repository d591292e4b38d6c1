#include "UElasResultFilterDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UElasResultFilterDlg.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UMeasFormMessages.h"

#include <array>

namespace
{
constexpr short kBoxY = 35;
constexpr short kBoxWidth = 150;
constexpr short kBoxHeight = 40;
// The x of the boxes, left to right, inside each band.
constexpr short kColumnX[] = {20, 180, 350, 530};
} // namespace

UElasResultFilterDlg_UIBuilder::UElasResultFilterDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pOkBtn(nullptr), m_pCancelBtn(nullptr),
      m_pRowGroup(nullptr), m_pMeanBox(nullptr), m_pMaxBox(nullptr), m_pMinBox(nullptr), m_pSDBox(nullptr),
      m_pColumnGroup(nullptr), m_pShellABox(nullptr), m_pShellBox(nullptr), m_pA2Box(nullptr), m_pABox(nullptr),
      m_nScreenSizeIndex(0), m_apLayout{&UElasResultFilterDlg_UIBuilder::Layout0}
{
}

void UElasResultFilterDlg_UIBuilder::Create(UGraphObject* p_object)
{
    UFormBuildTools::RunCreator<UElasResultFilterDlg_UIBuilder, UElasResultFilterDlg>(p_object,
                                                                                     "UElasResultFilterDlg_UIBuilder");
}

void UElasResultFilterDlg_UIBuilder::Layout0(UElasResultFilterDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    using D = UElasResultFilterDlg;
    UElasResultFilterDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    auto box = [&](UGroupBox* p_group, const char* sz_name, const char* sz_caption, int n_column) {
        return T::Make(&F::CreateCheckBox, p_factory, p_group, sz_name, sz_caption, kColumnX[n_column], kBoxY,
                       kBoxWidth, kBoxHeight);
    };
    // The opener gives the title once the form is built.
    p_dlg->SetWidth(s_nWidth);
    p_dlg->SetHeight(s_nHeight);
    p_builder->m_pOkBtn = T::Make(&F::CreateButton, p_factory, p_dlg, "OK", "OK", 210, 290, 120, 45);
    p_builder->m_pCancelBtn = T::Make(&F::CreateButton, p_factory, p_dlg, "Cancel", "Cancel", 370, 290, 120, 45);
    // Two full-width bands, rows above columns.
    p_builder->m_pRowGroup = T::Make(&F::CreateGroupBox, p_factory, p_dlg, "groupBox", "Row#1", 10, 40, 700, 100);
    p_builder->m_pMeanBox = box(p_builder->m_pRowGroup, "Mean", "Mean#1", 0);
    p_builder->m_pMaxBox = box(p_builder->m_pRowGroup, "Max", "Max#1", 1);
    p_builder->m_pMinBox = box(p_builder->m_pRowGroup, "Min", "Min#2", 2);
    p_builder->m_pSDBox = box(p_builder->m_pRowGroup, "SD", "SD#1", 3);
    p_builder->m_pColumnGroup =
        T::Make(&F::CreateGroupBox, p_factory, p_dlg, "groupBox_2", "Column#1", 10, 160, 700, 100);
    // Made from the right; they stand A, A', Shell, Shell/A.
    p_builder->m_pShellABox = box(p_builder->m_pColumnGroup, "ShellA", "Shell/A", 3);
    p_builder->m_pShellBox = box(p_builder->m_pColumnGroup, "Shell", "Shell", 2);
    p_builder->m_pA2Box = box(p_builder->m_pColumnGroup, "A2", "A'", 1);
    p_builder->m_pABox = box(p_builder->m_pColumnGroup, "A", "A", 0);

    std::array<UCheckBox*, D::BOX_COUNT> a_boxes{};
    a_boxes[D::BOX_MIN] = p_builder->m_pMinBox;
    a_boxes[D::BOX_MAX] = p_builder->m_pMaxBox;
    a_boxes[D::BOX_MEAN] = p_builder->m_pMeanBox;
    a_boxes[D::BOX_SD] = p_builder->m_pSDBox;
    a_boxes[D::BOX_A] = p_builder->m_pABox;
    a_boxes[D::BOX_A2] = p_builder->m_pA2Box;
    a_boxes[D::BOX_SHELL] = p_builder->m_pShellBox;
    a_boxes[D::BOX_SHELL_A] = p_builder->m_pShellABox;
    p_dlg->SetWidgets(a_boxes, p_builder->m_pOkBtn, p_builder->m_pCancelBtn);
}

void UElasResultFilterDlg_UIBuilder::Wire()
{
    using D = UElasResultFilterDlg;
    if (m_pOkBtn != nullptr)
        m_pForm->AppendChildMsgHandler(m_pOkBtn->GetId(), MSG_BUTTON_CLICKED, &D::OnOkClicked);
    if (m_pCancelBtn != nullptr)
        m_pForm->AppendChildMsgHandler(m_pCancelBtn->GetId(), MSG_BUTTON_CLICKED, &D::OnCancelClicked);
    for (UCheckBox* p_box : {m_pMeanBox, m_pMaxBox, m_pMinBox, m_pSDBox, m_pABox, m_pA2Box, m_pShellBox, m_pShellABox})
        if (p_box != nullptr)
            m_pForm->AppendChildMsgHandler(p_box->GetId(), MSG_CHECKBOX_CHANGED, &D::OnBoxChanged);
}

bool UElasResultFilterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UElasResultFilterDlg_UIBuilder::BindBuddy(UGraphObject*) {}
