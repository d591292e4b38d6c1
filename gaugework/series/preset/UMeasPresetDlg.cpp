/*
 * Hosts the measurement preset configuration panel as a dialog page and answers requests that come
 * up from the widgets below it. Construct reads the current exam mode and builds the panel;
 * saving, leaving and re-activating are passed on to that panel, while a cancel asks the study
 * service to reload. Requests arrive in HandleChildRequest, which lends out the exam mode, saves,
 * refreshes the package tab or adds items to the default report. Additions go to a custom report
 * study only, found through the definition manager by the template's study id.
 */
#include "UMeasPresetDlg.h"

#include "UAppPresetTopPage.h"
#include "UChildMessage.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetConfigPanel.h"
#include "UMeasPresetDialogController.h"
#include "UMeasPresetMessages.h"
#include "UMeasStudyDBService.h"
#include "UPresetModelUtil.h"
#include "UReportPresetPage.h"
#include "UReportTemplate.h"

namespace
{
constexpr int kMeasManagerId = 2471;
constexpr int kMsgClearMeasScreen = 26264;

// The custom report study a template lists its items under, or null.
UMeasRptStudyDefCustom* CustomStudyOf(const UReportTemplate* p_template)
{
    if (p_template == nullptr)
        return nullptr;
    UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(p_template->GetRptStudyId());
    // The cast yields null for a study that is not a custom one, so callers need one null test to
    // cover a missing template, a missing study and a study of another kind.
    return dynamic_cast<UMeasRptStudyDefCustom*>(p_study);
}

// Each item once, at the end of the study, in the given order.
void AppendItems(UMeasRptStudyDefCustom* p_study, const std::vector<int32_t>& vec_ids)
{
    for (int32_t n_id : vec_ids)
    {
        // Removing first turns a repeated id into a move: with 5, 7, 9 in the study, adding 7
        // gives 5, 9, 7 rather than a second 7.
        p_study->RemoveSubItem(n_id);
        if (UPersistDAGData* p_node = UMeasDefManagerEx::GetInstance()->SearchNode(n_id))
            p_study->AddChild(p_node);
    }
    p_study->SetDataChanged(false);
    p_study->SetChanged(false);
}
} // namespace

UMeasPresetDlg::UMeasPresetDlg(int n_id) : UAbstractPresetPage(n_id) {}

UMeasPresetDlg::~UMeasPresetDlg()
{
    delete m_pConfigPanel;
    m_pConfigPanel = nullptr;
}

void UMeasPresetDlg::Construct()
{
    UAbstractPage::Construct();
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // The exam mode is set before the panel is created, because descendants can ask for its
    // address as soon as they are built. Without an image interface it stays the zero GUID.
    m_guidExamMode = p_img != nullptr ? p_img->GetCurExamMode() : UGUID(0);
    m_pConfigPanel = new UMeasPresetConfigPanel(this, -1, 0, 0, kPanelWidth, kPanelHeight);
    m_pConfigPanel->Init();
    UPresetModelUtil::Send(kMeasManagerId, kMsgClearMeasScreen, 0, 0LL);
}

void UMeasPresetDlg::Init()
{
    if (m_pConfigPanel != nullptr)
        m_pConfigPanel->Init();
}

void UMeasPresetDlg::OnSave()
{
    if (m_pConfigPanel != nullptr)
        m_pConfigPanel->OnSave();
}

void UMeasPresetDlg::OnCancel()
{
    // Edits are dropped by a reload from the service, not undone one by one, so an unchanged panel
    // costs no reload.
    if (m_pConfigPanel != nullptr && m_pConfigPanel->IsDataChanged())
        UPresetModelUtil::Send(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_RELOAD, 0, 0LL);
}

bool UMeasPresetDlg::CanBeInActived()
{
    const bool b_can = m_pConfigPanel == nullptr || m_pConfigPanel->CanBeInActived();
    // Published after the panel has been asked, and whatever it answered, so listeners hear of it
    // even when the page stays open.
    PublishMessage(kMsgPresetsMayHaveChanged, 0, 0);
    return b_can;
}

void UMeasPresetDlg::OnChangeToBeActivedFailed()
{
    if (m_pConfigPanel != nullptr)
        m_pConfigPanel->OnChangeToBeActivedFailed();
}

void UMeasPresetDlg::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
        return;
    switch (p_request->Message)
    {
    // The result is the address of this page's own member, valid only while the page lives; a
    // requester that needs it for longer must copy the GUID.
    case MSG_PRESET_GET_PAGE_CONTROLLER: p_request->Result = UPresetModelUtil::Address(&m_guidExamMode); return;
    case MSG_PRESET_SAVE_ALL:
        if (m_pConfigPanel != nullptr)
            m_pConfigPanel->OnSave();
        return;
    case MSG_PRESET_REFRESH_APP_PAGE:
        if (m_pConfigPanel != nullptr)
            m_pConfigPanel->RefreshAppPage();
        return;
    case MSG_PRESET_ADD_REPORT_ITEMS: AddReportItems(p_request); return;
    default: UAbstractPage::HandleChildRequest(p_request); return;
    }
}

// Resolves the default report's study, then reads LParam as a pointer whose type depends on
// WParam: a plain id list for 0, a NamedReportItems for 1. Other WParam values and a null LParam
// change nothing.
void UMeasPresetDlg::AddReportItems(UChildMessage* p_request)
{
    UReportPresetPage* p_report = m_pConfigPanel != nullptr ? m_pConfigPanel->GetReportTopPage() : nullptr;
    const UReportTemplate* p_template = nullptr;
    // A constructed report tab supplies its own current template; before that the service is asked
    // for the template of this exam mode.
    if (p_report != nullptr && p_report->BeConstructed())
        p_template = p_report->GetDefaultReport();
    else
        p_template = UPresetModelUtil::Pointer<const UReportTemplate>(UPresetModelUtil::Send(
            UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_GET_TEMPLATE_REF_OF_EXAM, 0, &m_guidExamMode));
    UMeasRptStudyDefCustom* p_study = CustomStudyOf(p_template);
    if (p_study == nullptr || p_request->LParam == 0)
        return;
    if (p_request->WParam == 0)
    {
        AppendItems(p_study, *UPresetModelUtil::Pointer<const std::vector<int32_t>>(p_request->LParam));
        return;
    }
    if (p_request->WParam != 1)
        return;
    const auto* p_items = UPresetModelUtil::Pointer<const NamedReportItems>(p_request->LParam);
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UMeasIdGenerator* p_ids = p_defs->GetIdGenerator();
    const int32_t n_id = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_PACK) : -1;
    if (n_id < 0)
        return;
    auto* p_new = new UMeasRptStudyDefCustom(n_id, p_items->strName.c_str(), false);
    // The manager keeps the new study only when it accepts it; after a refusal it still belongs to
    // this method and is deleted here.
    if (!p_defs->AddCustomRptStudyDef(p_new))
    {
        delete p_new;
        return;
    }
    // The new study is filled first and then linked into the default report as a single entry. It
    // has to be registered by now, since AppendItems finds n_id through the manager.
    AppendItems(p_new, p_items->vecIds);
    AppendItems(p_study, {n_id});
}
