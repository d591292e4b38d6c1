#include "UMeasPresetAppPanel.h"

#include "UMeasDefManagerEx.h"
#include "UMeasPackageTreeView.h"
#include "UMeasPresetAppPanelController.h"
#include "UMeasPresetMessages.h"
#include "UTreeNode.h"
#include "UTreeView.h"

UMeasPresetPageTools::ViewCreator UMeasPresetAppPanel::m_pViewCreator = nullptr;

namespace
{
// How much closer the trees draw their levels than the tree default.
constexpr int16_t kIndentReduction = 10;
} // namespace

UMeasPresetAppPanel::UMeasPresetAppPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                         short n_height)
    : UPanelCtrl(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasPresetAppPanel");
    CreateChildMailQueue(kMailQueueSize);
    m_pController = new UMeasPresetAppPanelController();
}

UMeasPresetAppPanel::~UMeasPresetAppPanel()
{
    if (UMeasPackageTreeView::s_pController == m_pController)
        UMeasPackageTreeView::s_pController = nullptr;
    delete m_pSelectedView;
    delete m_pTotalView;
    delete m_pController;
}

void UMeasPresetAppPanel::SetTreeViews(UTreeView* p_selected, UTreeView* p_total)
{
    m_pSelectedTree = p_selected;
    m_pTotalTree = p_total;
}

void UMeasPresetAppPanel::SetViewType(MEAS_VIEW_TYPE e_view) { m_pController->SetViewType(e_view); }

void UMeasPresetAppPanel::Init()
{
    for (UTreeView* p_tree : {m_pSelectedTree, m_pTotalTree})
        if (p_tree != nullptr)
            p_tree->SetIndent(static_cast<int16_t>(p_tree->GetIndent() - kIndentReduction));
    delete m_pSelectedView;
    delete m_pTotalView;
    m_pSelectedView = new UMeasPackageTreeView(m_pSelectedTree);
    m_pTotalView = new UMeasPackageTreeView(m_pTotalTree);
    UMeasPackageTreeView::s_pController = m_pController;
    m_pController->InitialStudy(static_cast<int32_t>(RequestToParent(MSG_PRESET_GET_PACKAGE_ID, 0, 0)));
    m_pSelectedView->Init(m_pController, false);
    m_pTotalView->Init(m_pController, true);
}

void UMeasPresetAppPanel::RefreshData(int32_t n_pack_id)
{
    m_pController->InitialStudy(n_pack_id);
    if (m_pSelectedView != nullptr)
        m_pSelectedView->Refresh(m_pController, false);
    if (m_pTotalView != nullptr)
        m_pTotalView->Refresh(m_pController, true);
}

void UMeasPresetAppPanel::RefreshAllTreeView()
{
    if (m_pTotalView != nullptr)
        m_pTotalView->Refresh(m_pController, true);
    if (m_pSelectedView != nullptr)
        m_pSelectedView->Refresh(m_pController, false);
}

void UMeasPresetAppPanel::RefreshTreeView(const char* sz_text)
{
    if (m_pSelectedTree == nullptr)
        return;
    if (UTreeNode* p_root = m_pSelectedTree->GetRoot())
        p_root->SetText(sz_text != nullptr ? sz_text : "");
    m_pSelectedTree->UpdateList(nullptr);
}

void UMeasPresetAppPanel::SavePresetPage()
{
    if (UMeasDefManagerEx::GetInstance()->GetStudyDef(m_pController->GetTopStudy()) == nullptr)
        return;
    m_pController->DeletedMeasItemMethod();
}
