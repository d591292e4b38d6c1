#include "UFileDialog.h"

#include "CStringFunctions.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDrvComboBox.h"
#include "UDrvSymbol.h"
#include "UEditText.h"
#include "UException.h"
#include "UFileDlgConfig.h"
#include "UFileDlgTools.h"
#include "UFileDlgUtil.h"
#include "UFileUtil.h"
#include "UFilesListView.h"
#include "UFolderListView.h"
#include "UFsObj.h"
#include "UListView.h"
#include "UWidget.h"
#include "UMessage.h"
#include "UMessageBoxLayout.h"
#include "UPathTool.h"
#include "USelectionPromptManager.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

UFileDialog::ViewCreator UFileDialog::m_pViewCreator = nullptr;

namespace
{
constexpr int kDialogWidth = 640;
constexpr int kDialogHeight = 455;
constexpr int kComboListHeight = 62;
constexpr int kMultiple = 2;
constexpr int kSingle = 0;
constexpr short kOpenLimit = 255;
constexpr short kSaveLimit = 64;
constexpr int kErrNoMedium = 4;
constexpr int kLabelLimit = 64;

const char kInvalidName[] = "Invalid path or file name string.";
const char kTooLong[] = "Path string or file name too long.";

const char* Tr(const char* text)
{
    return UMessageBoxLayout::Text(text);
}

void Copy(char* target, size_t size, const char* text)
{
    std::strncpy(target, text != nullptr ? text : "", size - 1);
    target[size - 1] = 0;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The record the keyboard object keeps for the masked-drive function.
const int32_t* MaskFunctionRecord()
{
    static const int32_t record[2] = {2104, FUNCID_DRV_MASK};
    return record;
}

std::string CellOf(UListView* list, short column, int row)
{
    const char* text = list->GetString(column, row);
    return text != nullptr ? text : "";
}
} // namespace

UFileDialog::UFileDialog(int id, short x, short y, bool open, const char* filter, const char* path, const char* mask,
                         bool multiFiles, bool multiFolders)
    : UBaseDialog(id, x, y, static_cast<short>(kDialogWidth - x), static_cast<short>(kDialogHeight - y), nullptr, true),
      m_bOpen(open), m_bMultiFiles(multiFiles), m_bMultiFolders(multiFolders)
{
    Copy(m_szFilter, sizeof(m_szFilter), filter != nullptr ? filter : "ALL");
    SetTitle(Tr(open ? "Load File" : "Save As"));
    Copy(m_szMaskDrv, sizeof(m_szMaskDrv), mask);
    if (path != nullptr)
        UFileDlgTools::InitPreferPath(m_szPreferPath, path);
    if (!InitUIBuilder())
        return;
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    SetPosi(static_cast<short>((layout->GetScreenWidth() - GetWidth()) / 2),
            static_cast<short>((layout->GetScreenHeight() - GetHeight()) / 2));
    ResetFuncButton();
    m_nCurDrv = UFileDlgTools::SetPreferDrv(m_pDrvCombo, m_szPreferPath);
    m_bHasDrive = m_szPreferPath[0] != 0;
    Copy(m_szCurPath, sizeof(m_szCurPath), m_szPreferPath);
    if (m_bHasDrive)
        CreateFileFilter(m_szFilter);
    m_pFolderView = new UFolderListView(UString(m_szCurPath), m_pFolderList, true);
    m_pFilesView = new UFilesListView(UString(m_szCurPath), m_pFileList, UString(m_szDefExt));
    m_bPathValid = ViewsOpened();
    m_pFileDlgUtil = new UFileDlgUtil(&m_pFolderList, &m_pFileList, nullptr);
    EnableFuncButton(m_bHasDrive && !CurrentIsCDR());
    MoveCursorToItemCenter(m_pOKBtn);
    RefreshLabelInfo();
    SendSyncMessage(kKeyboardId, MSG_REGISTER_FUNC, 1, reinterpret_cast<long long>(MaskFunctionRecord()));
    SubscribeMessage(MSG_OPEN_MASKED_DRIVES);
    m_bBuilt = true;
}

UFileDialog::~UFileDialog()
{
    delete m_pFolderView;
    delete m_pFilesView;
    delete m_pFileDlgUtil;
    if (m_bBuilt)
    {
        UnSubscribeMessage(MSG_OPEN_MASKED_DRIVES);
        SendSyncMessage(kKeyboardId, MSG_UNREGISTER_FUNC, 1, reinterpret_cast<long long>(MaskFunctionRecord()));
    }
}

void UFileDialog::SetLabels(UWidget* path, UWidget* medium, UWidget* files, UWidget* dirs)
{
    m_pPathLabel = path;
    m_pMediumLabel = medium;
    m_pFilesLabel = files;
    m_pDirsLabel = dirs;
}

void UFileDialog::SetFuncButtons(UWidget* newFolder, UWidget* remove, UWidget* rename)
{
    m_pFuncBtns[0] = newFolder;
    m_pFuncBtns[1] = remove;
    m_pFuncBtns[2] = rename;
}

bool UFileDialog::InitUIBuilder()
{
    if (m_pViewCreator == nullptr)
    {
        UException::Assert("m_pViewCreator", "the program installs the file dialog's view hook", __FILE__, __LINE__);
        return false;
    }
    m_pViewCreator(this);
    if (m_pDrvCombo == nullptr || m_pFolderList == nullptr || m_pFileList == nullptr || m_pFilterCombo == nullptr ||
        m_pFileNameEdit == nullptr || m_pPathLabel == nullptr || m_pMediumLabel == nullptr ||
        m_pFilesLabel == nullptr || m_pDirsLabel == nullptr || m_pOKBtn == nullptr || m_pCancelBtn == nullptr ||
        m_pFuncBtns[0] == nullptr || m_pFuncBtns[1] == nullptr || m_pFuncBtns[2] == nullptr)
    {
        UException::Assert("the view hook made every control", "", __FILE__, __LINE__);
        return false;
    }
    m_pOKBtn->ResetId(static_cast<int>(RTN_ID_OK));
    m_pCancelBtn->ResetId(static_cast<int>(RTN_ID_CANCEL));
    m_pDrvCombo->SetMaskDriver(m_szMaskDrv);
    m_pDrvCombo->InputEnable(false);
    m_pOKBtn->SetFocusIndex(32766);
    m_pCancelBtn->SetFocusIndex(32767);
    m_pDrvCombo->SetListHeight(kComboListHeight);
    m_pDrvCombo->SetMaxListHeight(kComboListHeight);
    const short width = m_pFolderList->GetWidth();
    m_pFolderList->SetCellsWidth(1, &width);
    m_pFolderList->SetSelectionMode(m_bMultiFolders ? kMultiple : kSingle);
    m_pFileList->SetSortable(true, -1);
    m_pFileList->SetSelectionMode(m_bMultiFiles ? kMultiple : kSingle);
    m_pFileNameEdit->RequestFocus();
    m_pFileNameEdit->LimitBytes(m_bOpen ? kOpenLimit : kSaveLimit);
    return true;
}

void UFileDialog::ResetFuncButton()
{
    const int ids[3] = {kNewButton, kDeleteButton, kRenameButton};
    for (int i = 0; i < 3; ++i)
    {
        m_pFuncBtns[i]->ResetId(ids[i]);
        m_pFuncBtns[i]->SetFocusEnable(false);
    }
}

void UFileDialog::EnableFuncButton(bool enable)
{
    for (UWidget* button : m_pFuncBtns)
        if (button != nullptr)
            button->SetEnable(enable);
}

unsigned long UFileDialog::DoModal()
{
    if (!m_bBuilt)
        return RTN_ID_CANCEL;
    return UBaseDialog::DoModal();
}

void UFileDialog::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_OPEN_MASKED_DRIVES)
    {
        if (m_bBuilt)
            UFileDlgTools::ClearMaskDrv(m_pDrvCombo);
        return;
    }
    UBaseDialog::HandleSyncMessage(msg);
}

bool UFileDialog::CurrentIsCDR() const
{
    if (!m_bHasDrive || m_pDrvCombo == nullptr)
        return false;
    const char* shown = m_pDrvCombo->GetCaption();
    return shown != nullptr && shown[0] != 0 && UDrvSymbol::Instance()->GetMediumType(shown[0]) == MEDIUM_CDR;
}

bool UFileDialog::ViewsOpened() const
{
    return m_pFolderView->OpenDiskSuccessed() && m_pFilesView->OpenDiskSuccessed();
}

void UFileDialog::CreateFileFilter(const char* filter)
{
    char text[UMAXPATH + 1];
    Copy(text, sizeof(text), filter);
    char entries[9][8] = {};
    int count = 0;
    if (!UFileUtil::ParseFilter(text, count, entries))
    {
        UException::Assert("result", "", __FILE__, __LINE__);
        m_szCurFilter[0] = 0;
        return;
    }
    m_pFilterCombo->InputEnable(false);
    for (int i = 0; i < count; ++i)
    {
        const std::string entry(entries[i], strnlen(entries[i], 8));
        if (!m_bOpen && entry == "ALL")
            continue;
        m_pFilterCombo->InsertString(entry.c_str());
    }
    m_pFilterCombo->SetCurSel(0);
    m_nCurFilter = 0;
    const std::string first(entries[0], strnlen(entries[0], 8));
    if (count > 0 && first != "ALL")
        Copy(m_szDefExt, sizeof(m_szDefExt), first.c_str());
}

void UFileDialog::OnChangeFilter()
{
    const int selected = m_pFilterCombo->GetCurSel();
    if (selected == m_nCurFilter)
        return;
    m_nCurFilter = selected;
    const char* text = m_pFilterCombo->GetString(selected);
    Copy(m_szCurFilter, sizeof(m_szCurFilter), text);
    if (std::strcmp(m_szCurFilter, "ALL") == 0)
        m_szCurFilter[0] = 0;
    m_pFilesView->ChangeFilter(UString(m_szCurFilter));
    m_pFileList->UpdateList(-1);
    RefreshLabelInfo();
}

bool UFileDialog::OnChangeDriver()
{
    const std::string drive = m_pDrvCombo->GetCaption();
    if (m_pFolderView->SetDir(UString(drive.c_str()), false) && m_pFilesView->SetDir(UString(drive.c_str()), false))
    {
        m_bPathValid = true;
        Copy(m_szCurPath, sizeof(m_szCurPath), drive.c_str());
        m_nCurDrv = m_pDrvCombo->GetCurSel();
        return true;
    }
    m_bPathValid = false;
    ZufMessageBox(Tr("Can't open the selected disk!"), Tr("Warning"));
    m_pDrvCombo->SetCurSel(m_nCurDrv);
    m_pFolderView->SetDir(UString(m_szCurPath), true);
    m_pFilesView->SetDir(UString(m_szCurPath), true);
    m_bPathValid = true;
    return false;
}

void UFileDialog::OnOpenCurFolder()
{
    if (m_pFolderList == nullptr)
    {
        UException::Assert("folder_list", "", __FILE__, __LINE__);
        return;
    }
    const std::vector<int>& rows = m_pFolderList->GetSelItems();
    if (rows.size() != 1)
        return;
    const int row = rows.front();
    const std::string name = CellOf(m_pFolderList, 0, row);
    if (!(row == 0 && name == ".."))
    {
        UFsObj fs;
        if (!fs.PathValid(m_szCurPath, name.c_str()))
        {
            ZufErrorBox(Tr(kInvalidName));
            return;
        }
    }
    if (std::strlen(m_szCurPath) + name.size() >= UMAXPATH + 1)
    {
        ZufErrorBox(Tr(kTooLong));
        return;
    }
    char old[UMAXPATH + 1];
    Copy(old, sizeof(old), m_szCurPath);
    char composed[2 * (UMAXPATH + 1)];
    Copy(composed, sizeof(composed), m_szCurPath);
    UPathTool::ComposeDir(composed, name.c_str());
    if (std::strlen(composed) > UMAXPATH)
    {
        ZufErrorBox(Tr(kTooLong));
        return;
    }
    Copy(m_szCurPath, sizeof(m_szCurPath), composed);
    if (m_pFolderView->SetDir(UString(m_szCurPath), false) && m_pFilesView->SetDir(UString(m_szCurPath), false))
    {
        m_bPathValid = true;
    }
    else
    {
        Copy(m_szCurPath, sizeof(m_szCurPath), old);
        ZufErrorBox(Tr("File or directory access deny!"));
        m_pFolderView->SetDir(UString(old), true);
        m_pFilesView->SetDir(UString(old), true);
        m_bPathValid = true;
    }
    RefreshLabelInfo();
}

void UFileDialog::OnChangeCurFile()
{
    char name[UMAXPATH + 1] = {};
    if (UFileDlgTools::GetSelFileName(m_pFileList, name) && std::strcmp(name, m_szFileName) != 0)
    {
        Copy(m_szFileName, sizeof(m_szFileName), name);
        m_pFileNameEdit->SetCaption(m_szFileName);
    }
}

void UFileDialog::OnOpenCurFile()
{
    char name[UMAXPATH + 1] = {};
    if (UFileDlgTools::GetSelFileName(m_pFileList, name) && std::strcmp(name, m_szFileName) == 0)
        OnOK();
}

void UFileDialog::PlugInOutHandle(char before, char now)
{
    if (now == 0)
    {
        m_bPathValid = false;
        m_bHasDrive = false;
        m_pFolderList->Clear();
        m_pFileList->Clear();
        m_szCurPath[0] = 0;
    }
    else
    {
        m_bHasDrive = true;
        if (before != now)
        {
            m_pFolderList->Clear();
            m_pFileList->Clear();
            m_nCurDrv = m_pDrvCombo->GetCurSel();
            const char drive[3] = {m_pDrvCombo->GetCaption()[0], ':', 0};
            Copy(m_szCurPath, sizeof(m_szCurPath), drive);
            m_pFolderView->SetDir(UString(m_szCurPath), false);
            m_pFilesView->SetDir(UString(m_szCurPath), false);
            m_bPathValid = ViewsOpened();
        }
    }
    RefreshLabelInfo();
    EnableFuncButton(m_bHasDrive && !CurrentIsCDR());
}

void UFileDialog::RefreshLabelInfo()
{
    m_pPathLabel->SetCaption(m_szCurPath);
    const char* medium = m_szCurPath[0] != 0
                             ? UFileDlgTools::MediumTypeStrId(UDrvSymbol::Instance()->GetMediumType(m_szCurPath[0]))
                             : "";
    m_pMediumLabel->SetCaption(medium != nullptr ? medium : "");
    const char* filesText = Tr("Files:");
    char number[16];
    std::snprintf(number, sizeof(number), "%d", m_pFileList->GetCount());
    if (std::strlen(filesText) + std::strlen(number) >= static_cast<size_t>(kLabelLimit))
        UException::Assert("strlen(pStrTemp) + strlen(buffer) < 64", "", __FILE__, __LINE__);
    m_pFilesLabel->SetCaption((std::string(filesText) + number).c_str());
    int folders = m_pFolderList->GetCount();
    if (folders > 0 && CellOf(m_pFolderList, 0, 0) == "..")
        --folders;
    std::snprintf(number, sizeof(number), "%d", folders);
    m_pDirsLabel->SetCaption((std::string(Tr("Directories:")) + number).c_str());
}

void UFileDialog::OnOK()
{
    if (!m_bPathValid)
    {
        ZufErrorBox(Tr(kInvalidName));
        return;
    }
    const std::string typed = m_pFileNameEdit->GetCaption() != nullptr ? m_pFileNameEdit->GetCaption() : "";
    if (typed.size() + 2 > UMAXPATH)
    {
        ZufErrorBox(Tr(kTooLong));
        return;
    }
    const std::string name = Trim(typed);
    Copy(m_szFileName, sizeof(m_szFileName), name.c_str());
    const std::string extension = m_pFilterCombo->GetCaption() != nullptr ? m_pFilterCombo->GetCaption() : "";
    if (extension != "ALL")
    {
        if (extension.size() + name.size() + 3 > UMAXPATH)
        {
            ZufErrorBox(Tr(kTooLong));
            return;
        }
        const size_t dot = name.rfind('.');
        const bool hasType = dot != std::string::npos && Stricmp(name.c_str() + dot + 1, extension.c_str()) == 0;
        if (!hasType && !extension.empty())
            Copy(m_szFileName, sizeof(m_szFileName), (name + "." + extension).c_str());
    }
    UString stem;
    UPathTool::ParseFileName(UString(m_szFileName), stem);
    UFsObj fs;
    if (!fs.PathValid(m_szCurPath, stem.CStr()))
    {
        const bool cdr = fs.GetErrorInfo() == kErrNoMedium && CurrentIsCDR();
        UFsObj other;
        if (!cdr || !other.PathValid(UFileUtil::m_szDefaultPath, stem.CStr()))
        {
            ZufErrorBox(Tr(kInvalidName));
            return;
        }
    }
    if (std::strlen(m_szCurPath) + std::strlen(m_szFileName) + 3 > UMAXPATH)
    {
        ZufErrorBox(Tr(kTooLong));
        return;
    }
    if (m_bOpen)
    {
        EndDialog(RTN_ID_OK);
        return;
    }
    std::snprintf(m_szFullPath, sizeof(m_szFullPath), "%s\\%s", m_szCurPath, m_szFileName);
    UFsObj exists;
    if (exists.IsFileExist(m_szFullPath) &&
        !ZufConfirmBox(Tr("File existed,replace it or not?"), Tr("Confirm"), Tr("OK"), Tr("Cancel")))
        return;
    EndDialog(RTN_ID_OK);
}

const char* UFileDialog::GetPath()
{
    if (!m_bPathValid)
        return nullptr;
    if (std::strlen(m_szCurPath) + std::strlen(m_szFileName) + 3 > UMAXPATH)
    {
        ZufErrorBox(Tr(kTooLong));
        return nullptr;
    }
    std::snprintf(m_szFullPath, sizeof(m_szFullPath), "%s\\%s", m_szCurPath, m_szFileName);
    return m_szFullPath;
}

void UFileDialog::GetAllSelFiles(std::vector<std::string>& files) const
{
    if (m_pFileList == nullptr)
        return;
    for (int row : m_pFileList->GetSelItems())
    {
        std::string path = std::string(m_szCurPath) + "\\" + CellOf(m_pFileList, 0, row);
        const std::string type = CellOf(m_pFileList, 1, row);
        if (!type.empty())
            path += "." + type;
        files.push_back(path);
    }
}

void UFileDialog::SetFileName(const char* filename)
{
    if (filename == nullptr || filename[0] == 0 || std::strlen(filename) >= UMAXPATH)
    {
        UException::Assert("filename && strlen(filename) > 0 && strlen(filename) < UMAXPATH", "", __FILE__,
                           __LINE__);
        return;
    }
    Copy(m_szFileName, sizeof(m_szFileName), filename);
    if (m_pFileNameEdit != nullptr)
        m_pFileNameEdit->SetCaption(m_szFileName);
}

void UFileDialog::RespondToFuncBtnCommand(FileFuncId id)
{
    if (std::strlen(m_szCurPath) >= UMAXPATH)
    {
        ZufErrorBox(Tr(kTooLong));
        return;
    }
    const std::string folder = std::string(m_szCurPath) + "\\";
    bool refresh = false;
    int endCode = -1;
    m_pFileDlgUtil->Excute(id, folder.c_str(), refresh, endCode);
    if (refresh)
    {
        m_pFolderView->SetDir(UString(m_szCurPath), true);
        m_pFilesView->SetDir(UString(m_szCurPath), true);
        RefreshLabelInfo();
    }
    m_bPathValid = ViewsOpened();
    OnChangeCurFile();
    if (id == FILE_FUNC_DELETE)
        m_pFileNameEdit->SetCaption("");
    if (endCode > 0)
        EndDialog(static_cast<unsigned long>(endCode));
}

bool UFileDialog::OnChildDriver(UChildMessage* mail)
{
    if (m_bBuilt && mail != nullptr && mail->Message == UComboBox::MAIL_ITEM_CHOSEN)
    {
        m_bDrvChanged = OnChangeDriver();
        if (m_bDrvChanged)
        {
            EnableFuncButton(!CurrentIsCDR());
            RefreshLabelInfo();
        }
    }
    return true;
}

bool UFileDialog::OnChildPlugInOut(UChildMessage* mail)
{
    if (m_bBuilt && mail != nullptr && mail->Message == UDrvComboBox::MAIL_DRIVE_CHANGED)
        PlugInOutHandle(static_cast<char>(mail->WParam), static_cast<char>(mail->LParam));
    return true;
}

bool UFileDialog::OnChildFolderList(UChildMessage* mail)
{
    if (m_bBuilt && mail != nullptr && mail->Message == UListView::MAIL_ITEM_CONFIRMED)
        OnOpenCurFolder();
    return true;
}

bool UFileDialog::OnChildFileList(UChildMessage* mail)
{
    if (!m_bBuilt || mail == nullptr)
        return true;
    if (mail->Message == UListView::MAIL_ITEM_SELECTED)
        OnChangeCurFile();
    else if (mail->Message == UListView::MAIL_ITEM_CONFIRMED)
        OnOpenCurFile();
    return true;
}

bool UFileDialog::OnChildFilter(UChildMessage* mail)
{
    if (m_bBuilt && mail != nullptr && mail->Message == UComboBox::MAIL_ITEM_CHOSEN)
        OnChangeFilter();
    return true;
}

bool UFileDialog::OnChildCommand(UChildMessage* mail)
{
    if (!m_bBuilt || mail == nullptr || mail->Message != UWidget::MAIL_BUTTON_CLICKED)
        return true;
    if (mail->ChildId == static_cast<int>(RTN_ID_OK))
    {
        OnOK();
        return true;
    }
    if (mail->ChildId == static_cast<int>(RTN_ID_CANCEL))
    {
        OnCancel();
        return true;
    }
    const FileFuncId id = UFileDlgConfig::BtnId2FuncId(mail->ChildId);
    if (id != FILE_FUNC_NONE)
        RespondToFuncBtnCommand(id);
    return true;
}
