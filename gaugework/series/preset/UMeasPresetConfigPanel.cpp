#include "UMeasPresetConfigPanel.h"

#include "UAppPresetTopPage.h"
#include "UDBMeasManage.h"
#include "UDirSelDialog.h"
#include "UDrvSymbol.h"
#include "UEditText.h"
#include "UException.h"
#include "UFileDialog.h"
#include "UFileDlgConfig.h"
#include "UFsObj.h"
#include "UGeneralPresetTopPage.h"
#include "UMeasAppPresetPageController.h"
#include "UMeasDBCalcHandlerBase.h"
#include "UMeasDBChecker.h"
#include "UMeasDataManager.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasDefXmlFormater.h"
#include "UMeasPresetDialogController.h"
#include "UMeasPresetMessages.h"
#include "UMeasPresetDataSaver.h"
#include "UMeasStudyDBService.h"
#include "UMeasZuvavirAccessor.h"
#include "UPageCtrl.h"
#include "UPresetModelUtil.h"
#include "UReportPresetPage.h"
#include "USelectionPromptManager.h"
#include "UWidget.h"
#include "UWinFile.h"
#include "ZufProgressDlg.h"
#include "ZufWaitingDlg.h"

#include <cstring>

UMeasPresetPageTools::ViewCreator UMeasPresetConfigPanel::m_pViewCreator = nullptr;
namespace
{
// The export reports its own failures in the log; the panel only starts it.
void WriteStdMeasDef(const char* sz_folder) { UMeasDefXmlFormater::FormatStdMeasDef(sz_folder); }
} // namespace
UMeasPresetConfigPanel::StdMeasDefWriter UMeasPresetConfigPanel::m_pStdMeasDefWriter = &WriteStdMeasDef;

namespace
{
// Drives the file dialogs leave out: the disc drives (their medium type
// in the drive table), and C and D.
constexpr MediumType kMaskedMedium = MEDIUM_CDR;
constexpr const char* kMaskedLetters = "CD";
constexpr int kDriveListSize = 256;

long long SendToPresets(int n_msg, const void* p_payload)
{
    return UPresetModelUtil::Send(UMeasStudyDBService::s_nObjectId, n_msg, 0, p_payload);
}
} // namespace

UMeasPresetConfigPanel::UMeasPresetConfigPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                               short n_height)
    : UPanelCtrl(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasPresetConfigPanel");
    CreateChildMailQueue(kMailQueueSize);
}

UMeasPresetConfigPanel::~UMeasPresetConfigPanel() { delete m_pController; }

bool UMeasPresetConfigPanel::IsRegionUsable() const
{
    return m_pController != nullptr && m_pController->IsCurAppRegionUsable();
}

void UMeasPresetConfigPanel::Init()
{
    const UGUID* p_exam = UPresetModelUtil::Pointer<const UGUID>(RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0));
    if (m_pController == nullptr)
        m_pController = new UMeasPresetDialogController(p_exam != nullptr ? *p_exam : UGUID(0));
    if (m_pExamModeLabel != nullptr)
        m_pExamModeLabel->SetCaption(m_pController->GetExamModeCaption().c_str());
    if (!m_bPagesTaken)
    {
        const std::vector<UAbstractPage*> vec_pages = UMeasPresetPageTools::PagesOf(m_pPageCtrl);
        auto page_at = [&](size_t i) { return i < vec_pages.size() ? vec_pages[i] : nullptr; };
        m_pCaliperTopPage = dynamic_cast<UGeneralPresetTopPage*>(page_at(1));
        m_pMeasureTopPage = dynamic_cast<UAppPresetTopPage*>(page_at(0));
        m_pReportTopPage = dynamic_cast<UReportPresetPage*>(page_at(2));
        m_bPagesTaken = true;
    }
    if (m_pCaliperTopPage == nullptr)
        UException::Assert("m_pCaliperTopPage", "", __FILE__, __LINE__);
    if (m_pMeasureTopPage == nullptr)
        UException::Assert("m_pMeasureTopPage", "", __FILE__, __LINE__);
    if (m_pReportTopPage == nullptr)
        UException::Assert("m_pReportTopPage", "", __FILE__, __LINE__);
    if (!IsRegionUsable() && m_pMeasureTopPage != nullptr)
    {
        if (m_pPageCtrl != nullptr)
            m_pPageCtrl->RemovePage(m_pMeasureTopPage);
        m_pMeasureTopPage = nullptr;
    }
    UMeasZuvavirAccessor* p_host = UMeasZuvavirAccessorMng::Instance()->GetAccessor();
    const bool b_engineer = p_host != nullptr && p_host->GetCurrenUserRole() == kEngineerRole;
    if (m_pExportStdMeasBtn != nullptr)
    {
        m_pExportStdMeasBtn->SetCanBeVisible(b_engineer);
        if (b_engineer)
            m_pExportStdMeasBtn->Show();
        else
            m_pExportStdMeasBtn->Hide();
    }
}

bool UMeasPresetConfigPanel::IsDataChanged()
{
    if (m_pCaliperTopPage != nullptr && m_pCaliperTopPage->IsDataChanged())
        return true;
    if (IsRegionUsable() && m_pMeasureTopPage != nullptr && m_pMeasureTopPage->IsDataChanged())
        return true;
    return m_pReportTopPage != nullptr && m_pReportTopPage->IsDataChanged();
}

bool UMeasPresetConfigPanel::SaveData()
{
    if (IsRegionUsable() && m_pMeasureTopPage != nullptr && !m_pMeasureTopPage->OnSave())
    {
        if (m_pPageCtrl != nullptr)
            m_pPageCtrl->SetActivePage(m_pMeasureTopPage);
        if (m_pMeasureTopPage->GetPackNameEdit() != nullptr)
            m_pMeasureTopPage->GetPackNameEdit()->RequestFocus();
        return false;
    }
    if (m_pCaliperTopPage != nullptr)
        m_pCaliperTopPage->OnSave();
    if (m_pReportTopPage != nullptr)
        m_pReportTopPage->OnSave();
    return true;
}

void UMeasPresetConfigPanel::CommitAndWrite()
{
    if (UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB())
        p_store->CommitTransaction();
    UMeasPresetDataSaver::SaveDefinitions();
}

void UMeasPresetConfigPanel::OnSave()
{
    if (!IsDataChanged() || !SaveData())
        return;
    CommitAndWrite();
    // The exam's stored results follow the presets just written.
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return;
    UMeasDBChecker(p_store).SetDefaultAnatomyImgs();
    p_store->CheckRptCustomDataValidity();
    if (UMeasDBCalcHandlerBase* p_calc = p_store->GetCalculator())
        p_calc->CheckCalcMethodChange(false);
    p_store->CheckSWEIMeasDataValidity();
}

void UMeasPresetConfigPanel::OnCancel()
{
    if (IsDataChanged())
        SendToPresets(UMeasStudyDBService::MSG_RELOAD, nullptr);
}

bool UMeasPresetConfigPanel::CanBeInActived()
{
    if (!IsRegionUsable() || m_pMeasureTopPage == nullptr)
        return true;
    return m_pMeasureTopPage->CheckPackageName();
}

void UMeasPresetConfigPanel::OnChangeToBeActivedFailed()
{
    if (m_pMeasureTopPage != nullptr)
        m_pMeasureTopPage->PromptCheckResult();
}

void UMeasPresetConfigPanel::RefreshAppPage()
{
    if (m_pMeasureTopPage == nullptr)
        return;
    UMeasAppPresetPageController* p_pages = m_pMeasureTopPage->GetController();
    int32_t n_pack = p_pages->GetDefaultPackageId();
    if (n_pack <= 0)
    {
        n_pack = p_pages->CreateEmptyPackage();
        p_pages->SetDefaultPackageId(n_pack);
    }
    m_pMeasureTopPage->OnPackageChanged(n_pack);
    m_pMeasureTopPage->Refresh();
}

void UMeasPresetConfigPanel::ShowMessage(const char* sz_text, const char* sz_title)
{
    const std::string str_text = UPresetModelUtil::Translate(sz_text);
    const std::string str_title = UPresetModelUtil::Translate(sz_title);
    ZufMessageBox(str_text.c_str(), str_title.c_str());
}

void UMeasPresetConfigPanel::ShowWarning(const char* sz_text)
{
    ZufWarningBox(UPresetModelUtil::Translate(sz_text).c_str());
}

bool UMeasPresetConfigPanel::GetFileFullPath(std::string& str_path, bool b_open, const char* sz_extension)
{
    char sz_drives[kDriveListSize + 1] = {};
    int n_count = 0;
    UDrvSymbol::Instance()->GetValidDrv(sz_drives, &n_count, kMaskedMedium);
    std::string str_drives(sz_drives, std::strlen(sz_drives));
    str_drives += kMaskedLetters;
    UFileDialog dialog(0, 0, 0, b_open, sz_extension, nullptr, str_drives.c_str(), true, true);
    if (dialog.DoModal() != UBaseDialog::RTN_ID_OK || dialog.GetPath() == nullptr)
        return false;
    // The dialog names files by drive letter; the preset service works on
    // the local file system. A path that stands for no local one is handed
    // on as it is, and the service refuses it.
    if (!UWinFile::LocalPath(dialog.GetPath(), str_path))
        str_path = dialog.GetPath();
    return true;
}

bool UMeasPresetConfigPanel::OnExportBtn(UChildMessage*)
{
    UPersistDAGData* p_root = UMeasDefManagerEx::GetInstance()->SearchNode(UMeasDefManagerEx::s_nCustomTopPackId);
    const bool b_package = p_root != nullptr && (p_root->GetNodeType() == MEAS_NODE_PACK_STD ||
                                                 p_root->GetNodeType() == MEAS_NODE_PACK_CUSTOM);
    if (!b_package || p_root->GetChildsNum() == 0)
    {
        ShowMessage("There is no custom data to export!", "Warning");
        return false;
    }
    std::string str_path;
    if (!GetFileFullPath(str_path, false, kCustomDataExtension))
        return true;
    ZufProgressDlg progress(UPresetModelUtil::Translate("Processing...").c_str(), 4, "", false);
    progress.Step(1);
    if (IsDataChanged())
    {
        SaveData();
        progress.Step(1);
        CommitAndWrite();
    }
    progress.Step(1);
    const bool b_done = SendToPresets(UMeasStudyDBService::MSG_EXPORT_CUSTOM_DATA, str_path.c_str()) != 0;
    progress.Step(1);
    if (b_done)
        ShowMessage("Export Succeed!", "Successful");
    else
        ShowWarning("Export Failed!");
    return true;
}

bool UMeasPresetConfigPanel::OnImportBtn(UChildMessage*)
{
    if (m_pMeasureTopPage != nullptr && !m_pMeasureTopPage->CheckPackageName())
    {
        m_pMeasureTopPage->PromptCheckResult();
        return false;
    }
    std::string str_path;
    if (!GetFileFullPath(str_path, true, kCustomDataExtension))
        return true;
    if (!UFsObj().IsFileExist(str_path.c_str()))
    {
        ShowWarning("File is not exist, Loading Failed!");
        return false;
    }
    ZufProgressDlg progress(UPresetModelUtil::Translate("Processing...").c_str(), 5, "", false);
    progress.Step(1);
    if (m_pMeasureTopPage != nullptr)
        m_pMeasureTopPage->ClearInvalidPackage();
    if (IsDataChanged())
    {
        SaveData();
        progress.Step(1);
        CommitAndWrite();
    }
    const bool b_repeated = SendToPresets(UMeasStudyDBService::MSG_CHECK_CUSTOM_DATA, str_path.c_str()) != 0;
    progress.Step(1);
    const bool b_done = SendToPresets(UMeasStudyDBService::MSG_IMPORT_CUSTOM_DATA, str_path.c_str()) != 0;
    UMeasDependentGraphManager::GetInstance()->Reset();
    progress.Step(1);
    if (!b_done)
    {
        ShowWarning("Import Failed!");
        return true;
    }
    RefreshAppPage();
    progress.Step(1);
    std::string str_text = UPresetModelUtil::Translate("Import Succeed!");
    if (b_repeated)
    {
        str_text += '\n';
        str_text += UPresetModelUtil::Translate("There has repeat name, you can modify item name after import.");
    }
    ZufMessageBox(str_text.c_str(), UPresetModelUtil::Translate("Successful").c_str());
    if (m_pReportTopPage != nullptr && m_pReportTopPage->BeConstructed())
        m_pReportTopPage->RefershReportListView();
    return true;
}

bool UMeasPresetConfigPanel::OnExportDefBtn(UChildMessage*)
{
    UDirSelDialog dialog(0, 0, 0, 640, 455, nullptr, default_drv_mask);
    if (dialog.DoModal() != UBaseDialog::RTN_ID_OK)
        return true;
    const char* sz_folder = dialog.GetDirPath();
    if (sz_folder == nullptr || sz_folder[0] == '\0')
        return true;
    ZufWaitingDlg waiting(UPresetModelUtil::Translate("Please wait...").c_str(),
                          UPresetModelUtil::Translate("Please wait...").c_str());
    if (m_pStdMeasDefWriter == nullptr)
        UException::Assert("m_pStdMeasDefWriter", "the standard definition export", __FILE__, __LINE__);
    else
        m_pStdMeasDefWriter(sz_folder);
    return true;
}
