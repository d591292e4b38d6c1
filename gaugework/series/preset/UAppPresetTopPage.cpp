/*
 * Ties the package name field, the sub-pages and the package customising dialog to one controller,
 * which holds the current package id and the change flag. Requests from below go to the controller
 * first, and what it declines is handled here or by the base class. When the package changes, the
 * name field is refreshed and the new id is passed to each sub-page. The name check stores its
 * outcome in two flags that the prompt reads afterwards, so the check has to run before the
 * prompt.
 */
#include "UAppPresetTopPage.h"

#include "UAppPresetPage.h"
#include "UChildMessage.h"
#include "UEditText.h"
#include "ULayoutInfoFileParser.h"
#include "UMeasAppPresetPageController.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetDialogController.h"
#include "UMeasPresetMessages.h"
#include "UPackageCustomDlg.h"
#include "UPageCtrl.h"
#include "UPresetModelUtil.h"
#include "USelectionPromptManager.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"

UMeasPresetPageTools::ViewCreator UAppPresetTopPage::m_pViewCreator = nullptr;

UAppPresetTopPage::UAppPresetTopPage(int n_id) : UAbstractPage(n_id), m_pController(new UMeasAppPresetPageController())
{
}

// The controller is created in the constructor and owned here, which is why the header deletes
// copying: two pages would otherwise delete the same object.
UAppPresetTopPage::~UAppPresetTopPage() { delete m_pController; }

void UAppPresetTopPage::Construct()
{
    // The reply is an address carried as an integer; a null one falls back to UGUID(0).
    const UGUID* p_exam = UPresetModelUtil::Pointer<const UGUID>(RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0));
    const UGUID exam_mode = p_exam != nullptr ? *p_exam : UGUID(0);
    // Leaving here skips the base Construct and the hook, so widget pointers not set by then stay
    // null. Several methods below test for that.
    if (!UMeasPresetDialogController::IsAppRegionUsable(exam_mode))
        return;
    // The package is chosen before anything is built, so requests sent during building already
    // find it in the controller.
    m_pController->InitDefaultPackage(exam_mode);
    UAbstractPage::Construct();
    UMeasPresetPageTools::RunPageViewHook(m_pViewCreator, this, "UAppPresetTopPage");
    if (m_pSubPageCtrl != nullptr)
        m_pSubPageCtrl->SetFocusEnable(true);
    if (m_pPackNameEdit != nullptr)
        m_pPackNameEdit->LimitBytes(kPackNameBytes);
    ShowPackageCaption();
}

void UAppPresetTopPage::PreDestroy()
{
    // Cleared before the base teardown so that no later call here uses the old page control.
    m_pSubPageCtrl = nullptr;
    UAbstractPage::PreDestroy();
}

std::vector<UAppPresetPage*> UAppPresetTopPage::SubPages() const
{
    std::vector<UAppPresetPage*> vec_pages;
    // Pages of another type fail the cast and are left out, so callers get no null entries.
    for (UAbstractPage* p_page : UMeasPresetPageTools::PagesOf(m_pSubPageCtrl))
        if (auto* p_app = dynamic_cast<UAppPresetPage*>(p_page))
            vec_pages.push_back(p_app);
    return vec_pages;
}

void UAppPresetTopPage::HandleChildRequest(UChildMessage* p_request)
{
    // A request the controller reports as processed ends here and never reaches the branches
    // below.
    if (p_request == nullptr || m_pController->ProcessRequest(p_request))
        return;
    if (p_request->Message == MSG_PRESET_REFRESH_VIEW)
    {
        // Only the first page with the requested view type is refreshed. If none matches, the
        // request still counts as handled and is not passed to the base class.
        for (UAppPresetPage* p_page : SubPages())
            if (p_page->GetViewType() == p_request->WParam)
            {
                p_page->RefreshAllTreeView();
                break;
            }
        return;
    }
    if (p_request->Message == MSG_PRESET_GET_VIEW_TYPE)
    {
        UMeasPresetPageTools::AnswerViewType(m_pSubPageCtrl, p_request);
        return;
    }
    UAbstractPage::HandleChildRequest(p_request);
}

bool UAppPresetTopPage::OnAdvancedButton(UChildMessage*)
{
    ProcessBtnAdanced();
    return true;
}

bool UAppPresetTopPage::OnMeasurePackageEdit(UChildMessage*)
{
    ProcessEditPackName();
    return true;
}

bool UAppPresetTopPage::CheckPackageName()
{
    // Both flags are reset so that a result from an earlier check cannot show up in the next
    // prompt.
    m_bEmptyName = false;
    m_bNameExists = false;
    return m_pController->CheckPackageName(m_bEmptyName, m_bNameExists);
}

void UAppPresetTopPage::PromptCheckResult()
{
    // An empty name takes precedence over a duplicate one. With neither flag set the text stays
    // null and no box appears.
    const char* sz_text = m_bEmptyName    ? "Please input measure package name!"
                          : m_bNameExists ? "The Package Already Exist"
                                          : nullptr;
    if (sz_text == nullptr)
        return;
    const std::string str_text = UPresetModelUtil::Translate(sz_text);
    const std::string str_title = UPresetModelUtil::Translate("Warning");
    ZufMessageBox(str_text.c_str(), str_title.c_str());
    if (IsActive() && m_pPackNameEdit != nullptr)
        m_pPackNameEdit->RequestFocus();
}

void UAppPresetTopPage::Refresh()
{
    for (UAppPresetPage* p_page : SubPages())
        p_page->RefreshAllTreeView();
}

void UAppPresetTopPage::ClearInvalidPackage() { m_pController->ClearInvalidPackage(); }

void UAppPresetTopPage::CreateEmptyPackage()
{
    // Ids of zero or below mean there is no current package, so one is created. With a positive
    // id, say 12, nothing is created and the pages are just refreshed for 12.
    if (m_pController->GetDefaultPackageId() <= 0)
        m_pController->SetDefaultPackageId(m_pController->CreateEmptyPackage());
    OnPackageChanged(m_pController->GetDefaultPackageId());
}

bool UAppPresetTopPage::OnSave()
{
    // Invalid packages are cleared before the pages save, the same order as before the dialog is
    // opened.
    m_pController->ClearInvalidPackage();
    for (UAppPresetPage* p_page : SubPages())
        p_page->SavePresetPage();
    return true;
}

bool UAppPresetTopPage::IsDataChanged() const { return m_pController->IsDataChanged(); }

void UAppPresetTopPage::OnPackageChanged(int32_t n_pack_id)
{
    ShowPackageCaption();
    for (UAppPresetPage* p_page : SubPages())
        p_page->RefreshData(n_pack_id);
}

void UAppPresetTopPage::ShowPackageCaption()
{
    if (m_pPackNameEdit == nullptr)
        return;
    const int32_t n_pack = m_pController->GetDefaultPackageId();
    UPersistDAGData* p_node = UMeasDefManagerEx::GetInstance()->SearchNode(n_pack);
    // The field keeps its present text unless the id belongs to a standard or custom package node.
    if (p_node == nullptr ||
        (p_node->GetNodeType() != MEAS_NODE_PACK_STD && p_node->GetNodeType() != MEAS_NODE_PACK_CUSTOM))
        return;
    if (const UMeasPackDefEx* p_pack = UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack))
        m_pPackNameEdit->SetCaption(p_pack->GetCaption());
}

void UAppPresetTopPage::ProcessEditPackName()
{
    if (m_pPackNameEdit == nullptr)
        return;
    const char* sz_caption = m_pPackNameEdit->GetCaption();
    const std::string str_text = sz_caption != nullptr ? sz_caption : "";
    // The tree is renamed only after the controller has accepted the caption, and only in the
    // sub-page now showing.
    if (!m_pController->SetPackCaption(str_text.c_str()) || !IsActive() || m_pSubPageCtrl == nullptr)
        return;
    if (auto* p_page = dynamic_cast<UAppPresetPage*>(m_pSubPageCtrl->GetActivePage()))
        p_page->RefreshTreeView(str_text.c_str());
}

void UAppPresetTopPage::ProcessBtnAdanced()
{
    // A refused name stops here, before any package is cleared or the dialog opens.
    if (!CheckPackageName())
    {
        PromptCheckResult();
        return;
    }
    m_pController->ClearInvalidPackage();
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const int n_footer = UZufGuiConfigManager::GetLayoutInfoFile() != nullptr
                             ? UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("Footer_Height", 0)
                             : 0;
    // The dialog is three less than the screen width and leaves the footer free: a 1280 by 800
    // screen with a footer of 40 gives 1277 by 760.
    const auto n_width = static_cast<short>(p_layout != nullptr ? p_layout->GetScreenWidth() - 3 : 0);
    const auto n_height = static_cast<short>(p_layout != nullptr ? p_layout->GetScreenHeight() - n_footer : 0);
    {
        // The dialog works on this page's own controller. The inner block destroys it before the
        // pages are refreshed below.
        UPackageCustomDlg dlg(n_width, n_height, m_pController);
        if (dlg.DoModal() == UBaseDialog::RTN_ID_OK)
            m_pController->SetDataChanged(true);
    }
    // The panels follow the current package whether it ended with OK or not.
    CreateEmptyPackage();
}
