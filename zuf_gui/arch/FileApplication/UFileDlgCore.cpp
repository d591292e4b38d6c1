#include "UFileDlgCore.h"

#include "UBaseDialog.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UMessage.h"
#include "UDrvComboBox.h"
#include "UDrvSymbol.h"
#include "UEditText.h"
#include "UException.h"
#include "UFileDlgConfig.h"
#include "UFileDlgTools.h"
#include "UFileDlgUtil.h"
#include "UFilesListView.h"
#include "UFolderFilesListView.h"
#include "UFolderListView.h"
#include "UFsObj.h"
#include "UListView.h"
#include "UMessageBoxLayout.h"
#include "UPathTool.h"
#include "USelectionPromptManager.h"
#include "UWidget.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int kLabelLimit = 64;

const char* Tr(const char* text)
{
    return UMessageBoxLayout::Text(text);
}

void CopyText(char* target, size_t size, const char* text)
{
    // Cut to the buffer on purpose: the rest of the buffer is zeroed, as the
    // fixed-size records it fills are compared and copied whole.
    const char* from = text != nullptr ? text : "";
    const size_t length = strnlen(from, size - 1);
    std::memcpy(target, from, length);
    std::memset(target + length, 0, size - length);
}

// The record the keyboard object keeps for the masked-drive function.
const int32_t* MaskFunctionRecord()
{
    static const int32_t record[2] = {2104, FUNCID_DRV_MASK};
    return record;
}

std::string CellText(UListView* list, short column, int row)
{
    const char* text = list->GetString(column, row);
    return text != nullptr ? text : "";
}
} // namespace

UFileDlgCore::UFileDlgCore(UBaseDialog* dialog) : m_pDialog(dialog) {}

UFileDlgCore::~UFileDlgCore()
{
    delete m_pFolderView;
    delete m_pFilesView;
    delete m_pFileDlgUtil;
    Unregister();
}

bool UFileDlgCore::RunViewHook(ViewCreator hook, const char* who)
{
    if (hook == nullptr)
    {
        UException::Assert("m_pViewCreator", who, __FILE__, __LINE__);
        return false;
    }
    hook(m_pDialog);
    return true;
}

bool UFileDlgCore::ControlsMade(bool made)
{
    if (!made)
        UException::Assert("the view hook made every control", "", __FILE__, __LINE__);
    return made;
}

bool UFileDlgCore::CommonControlsMade() const
{
    return m_pDrvCombo != nullptr && m_pFolderList != nullptr && m_pPathLabel != nullptr &&
           m_pMediumLabel != nullptr && m_pOKBtn != nullptr && m_pCancelBtn != nullptr;
}

void UFileDlgCore::PrepareButtons()
{
    m_pOKBtn->ResetId(static_cast<int>(UBaseDialog::RTN_ID_OK));
    m_pCancelBtn->ResetId(static_cast<int>(UBaseDialog::RTN_ID_CANCEL));
}

void UFileDlgCore::SetLabels(UWidget* path, UWidget* medium, UWidget* files, UWidget* dirs)
{
    m_pPathLabel = path;
    m_pMediumLabel = medium;
    m_pFilesLabel = files;
    m_pDirsLabel = dirs;
}

bool UFileDlgCore::OnDriveChosen(const UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != UComboBox::MAIL_ITEM_CHOSEN)
        return false;
    m_bDrvChanged = ChangeDriver();
    return m_bDrvChanged;
}

bool UFileDlgCore::OnDrivesChanged(const UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != UDrvComboBox::MAIL_DRIVE_CHANGED)
        return false;
    PlugInOut(static_cast<char>(mail->WParam), static_cast<char>(mail->LParam));
    return true;
}

bool UFileDlgCore::OnFolderOpened(const UChildMessage* mail, bool refuseFiles)
{
    return mail != nullptr && mail->Message == UListView::MAIL_ITEM_CONFIRMED && OpenCurFolder(refuseFiles);
}

bool UFileDlgCore::OnFileRow(const UChildMessage* mail, UEditText* edit)
{
    if (mail == nullptr)
        return false;
    if (mail->Message == UListView::MAIL_ITEM_SELECTED)
        ChangeCurFile(edit);
    return mail->Message == UListView::MAIL_ITEM_CONFIRMED && OpenedFileIsChosen();
}

bool UFileDlgCore::OnMaskedDrives(const UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_OPEN_MASKED_DRIVES)
        return false;
    if (m_pDrvCombo != nullptr)
        UFileDlgTools::ClearMaskDrv(m_pDrvCombo);
    return true;
}

UFileDlgCore::Command UFileDlgCore::CommandOf(const UChildMessage* mail, FileFuncId& function) const
{
    function = FILE_FUNC_NONE;
    if (mail == nullptr || mail->Message != UWidget::MAIL_BUTTON_CLICKED)
        return COMMAND_NONE;
    if (mail->ChildId == static_cast<int>(UBaseDialog::RTN_ID_OK))
        return COMMAND_OK;
    if (mail->ChildId == static_cast<int>(UBaseDialog::RTN_ID_CANCEL))
        return COMMAND_CANCEL;
    function = UFileDlgConfig::BtnId2FuncId(mail->ChildId);
    return function == FILE_FUNC_NONE ? COMMAND_NONE : COMMAND_FUNCTION;
}

void UFileDlgCore::SetMask(const char* mask)
{
    CopyText(m_szMaskDrv, sizeof(m_szMaskDrv), mask);
}

void UFileDlgCore::SetPreferPath(const char* path)
{
    if (path != nullptr)
        UFileDlgTools::InitPreferPath(m_szPreferPath, path);
}

void UFileDlgCore::PrepareDriveCombo(int listHeight)
{
    m_pDrvCombo->SetMaskDriver(m_szMaskDrv);
    m_pDrvCombo->InputEnable(false);
    if (listHeight > 0)
    {
        m_pDrvCombo->SetListHeight(listHeight);
        m_pDrvCombo->SetMaxListHeight(listHeight);
    }
}

void UFileDlgCore::PreselectDrive()
{
    m_nCurDrv = UFileDlgTools::SetPreferDrv(m_pDrvCombo, m_szPreferPath);
    m_bHasDrive = m_szPreferPath[0] != 0;
    CopyText(m_szCurPath, sizeof(m_szCurPath), m_szPreferPath);
}

void UFileDlgCore::CreateViews(bool folderAndFiles, const char* extension, bool functions)
{
    if (folderAndFiles)
        m_pFolderView = new UFolderFilesListView(UString(m_szCurPath), m_pFolderList, true);
    else
        m_pFolderView = new UFolderListView(UString(m_szCurPath), m_pFolderList, true);
    if (m_pFileList != nullptr)
        m_pFilesView = new UFilesListView(UString(m_szCurPath), m_pFileList, UString(extension));
    m_bPathValid = ViewsOpened();
    if (functions)
        m_pFileDlgUtil = new UFileDlgUtil(&m_pFolderList, &m_pFileList, nullptr);
}

bool UFileDlgCore::ViewsOpened() const
{
    return m_pFolderView != nullptr && m_pFolderView->OpenDiskSuccessed() &&
           (m_pFilesView == nullptr || m_pFilesView->OpenDiskSuccessed());
}

void UFileDlgCore::Register()
{
    m_pDialog->SendSyncMessage(kKeyboardId, MSG_REGISTER_FUNC, 1, reinterpret_cast<long long>(MaskFunctionRecord()));
    m_pDialog->SubscribeMessage(MSG_OPEN_MASKED_DRIVES);
    m_bRegistered = true;
}

void UFileDlgCore::Unregister()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = false;
    m_pDialog->UnSubscribeMessage(MSG_OPEN_MASKED_DRIVES);
    m_pDialog->SendSyncMessage(kKeyboardId, MSG_UNREGISTER_FUNC, 1,
                               reinterpret_cast<long long>(MaskFunctionRecord()));
}

bool UFileDlgCore::SetViewsDir(const char* folder, bool force)
{
    const bool opened = m_pFolderView->SetDir(UString(folder), force);
    if (m_pFilesView == nullptr)
        return opened;
    if (!opened && !force)
        return false;
    return m_pFilesView->SetDir(UString(folder), force) && opened;
}

bool UFileDlgCore::CurrentIsCDR() const
{
    if (!m_bHasDrive || m_pDrvCombo == nullptr)
        return false;
    const char* shown = m_pDrvCombo->GetCaption();
    return shown != nullptr && shown[0] != 0 && UDrvSymbol::Instance()->GetMediumType(shown[0]) == MEDIUM_CDR;
}

bool UFileDlgCore::ChangeDriver()
{
    const std::string drive = m_pDrvCombo->GetCaption();
    if (SetViewsDir(drive.c_str(), false))
    {
        m_bPathValid = true;
        CopyText(m_szCurPath, sizeof(m_szCurPath), drive.c_str());
        m_nCurDrv = m_pDrvCombo->GetCurSel();
        return true;
    }
    m_bPathValid = false;
    ZufMessageBox(Tr("Can't open the selected disk!"), Tr("Warning"));
    m_pDrvCombo->SetCurSel(m_nCurDrv);
    SetViewsDir(m_szCurPath, true);
    m_bPathValid = true;
    return false;
}

bool UFileDlgCore::OpenCurFolder(bool refuseFiles)
{
    if (m_pFolderList == nullptr)
    {
        UException::Assert("folder_list", "", __FILE__, __LINE__);
        return false;
    }
    const std::vector<int>& rows = m_pFolderList->GetSelItems();
    if (rows.size() != 1)
        return false;
    const int row = rows.front();
    const std::string name = CellText(m_pFolderList, 0, row);
    // The length goes first: the name check refuses a name that makes the
    // path too long as well, and the user is told which it is.
    char composed[2 * (UMAXPATH + 1)];
    CopyText(composed, sizeof(composed), m_szCurPath);
    if (std::strlen(m_szCurPath) + name.size() >= UMAXPATH + 1)
    {
        ZufErrorBox(Tr("Path string or file name too long."));
        return false;
    }
    if (!(row == 0 && name == ".."))
    {
        UFsObj fs;
        if (!fs.PathValid(m_szCurPath, name.c_str()))
        {
            ZufErrorBox(Tr("Invalid path or file name string."));
            return false;
        }
    }
    UPathTool::ComposeDir(composed, name.c_str());
    if (std::strlen(composed) > UMAXPATH)
    {
        ZufErrorBox(Tr("Path string or file name too long."));
        return false;
    }
    if (refuseFiles)
    {
        UFsObj fs;
        if (!fs.IsDirExist(composed))
            return false;
    }
    char old[UMAXPATH + 1];
    CopyText(old, sizeof(old), m_szCurPath);
    CopyText(m_szCurPath, sizeof(m_szCurPath), composed);
    bool opened = SetViewsDir(m_szCurPath, false);
    if (!opened)
    {
        CopyText(m_szCurPath, sizeof(m_szCurPath), old);
        ZufErrorBox(Tr("File or directory access deny!"));
        SetViewsDir(old, true);
    }
    m_bPathValid = true;
    RefreshLabelInfo();
    return opened;
}

void UFileDlgCore::PlugInOut(char before, char now)
{
    if (now == 0)
    {
        m_bPathValid = false;
        m_bHasDrive = false;
        m_pFolderList->Clear();
        if (m_pFileList != nullptr)
            m_pFileList->Clear();
        m_szCurPath[0] = 0;
    }
    else
    {
        m_bHasDrive = true;
        if (before != now)
        {
            m_pFolderList->Clear();
            if (m_pFileList != nullptr)
                m_pFileList->Clear();
            m_nCurDrv = m_pDrvCombo->GetCurSel();
            const char drive[3] = {m_pDrvCombo->GetCaption()[0], ':', 0};
            CopyText(m_szCurPath, sizeof(m_szCurPath), drive);
            SetViewsDir(m_szCurPath, false);
            m_bPathValid = ViewsOpened();
        }
    }
    RefreshLabelInfo();
}

void UFileDlgCore::RefreshLabelInfo()
{
    if (m_pPathLabel != nullptr)
        m_pPathLabel->SetCaption(m_szCurPath);
    if (m_pMediumLabel != nullptr)
    {
        const char* medium =
            m_szCurPath[0] != 0 ? UFileDlgTools::MediumTypeStrId(UDrvSymbol::Instance()->GetMediumType(m_szCurPath[0]))
                                : "";
        m_pMediumLabel->SetCaption(medium != nullptr ? medium : "");
    }
    char number[16];
    if (m_pFilesLabel != nullptr && m_pFileList != nullptr)
    {
        const char* filesText = Tr("Files:");
        std::snprintf(number, sizeof(number), "%d", m_pFileList->GetCount());
        if (std::strlen(filesText) + std::strlen(number) >= static_cast<size_t>(kLabelLimit))
            UException::Assert("strlen(pStrTemp) + strlen(buffer) < 64", "", __FILE__, __LINE__);
        m_pFilesLabel->SetCaption((std::string(filesText) + number).c_str());
    }
    if (m_pDirsLabel != nullptr)
    {
        int folders = m_pFolderList->GetCount();
        if (folders > 0 && CellText(m_pFolderList, 0, 0) == "..")
            --folders;
        std::snprintf(number, sizeof(number), "%d", folders);
        m_pDirsLabel->SetCaption((std::string(Tr("Directories:")) + number).c_str());
    }
}

void UFileDlgCore::ChangeCurFile(UEditText* edit)
{
    char name[UMAXPATH + 1] = {};
    if (m_pFileList != nullptr && UFileDlgTools::GetSelFileName(m_pFileList, name) &&
        std::strcmp(name, m_szFileName) != 0)
    {
        CopyText(m_szFileName, sizeof(m_szFileName), name);
        if (edit != nullptr)
            edit->SetCaption(m_szFileName);
    }
}

bool UFileDlgCore::OpenedFileIsChosen() const
{
    char name[UMAXPATH + 1] = {};
    return m_pFileList != nullptr && UFileDlgTools::GetSelFileName(m_pFileList, name) &&
           std::strcmp(name, m_szFileName) == 0;
}

const char* UFileDlgCore::BuildFullPath()
{
    if (!m_bPathValid)
        return nullptr;
    if (std::strlen(m_szCurPath) + std::strlen(m_szFileName) + 3 > UMAXPATH)
    {
        ZufErrorBox(Tr("Path string or file name too long."));
        return nullptr;
    }
    const int written = std::snprintf(m_szFullPath, sizeof(m_szFullPath), "%s\\%s", m_szCurPath, m_szFileName);
    if (written < 0 || static_cast<size_t>(written) >= sizeof(m_szFullPath))
        return nullptr;
    return m_szFullPath;
}

void UFileDlgCore::RespondToFuncBtnCommand(FileFuncId id, int& endCode)
{
    endCode = -1;
    if (std::strlen(m_szCurPath) >= UMAXPATH)
    {
        ZufErrorBox(Tr("Path string or file name too long."));
        return;
    }
    if (m_pFileDlgUtil == nullptr)
        return;
    const std::string folder = std::string(m_szCurPath) + "\\";
    bool refresh = false;
    m_pFileDlgUtil->Excute(id, folder.c_str(), refresh, endCode);
    if (refresh)
    {
        SetViewsDir(m_szCurPath, true);
        RefreshLabelInfo();
    }
    m_bPathValid = ViewsOpened();
}
