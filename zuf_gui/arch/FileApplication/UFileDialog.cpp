#include "UFileDialog.h"

#include "CStringFunctions.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDrvComboBox.h"
#include "UEditText.h"
#include "UException.h"
#include "UFileDlgConfig.h"
#include "UFileDlgTools.h"
#include "UFileUtil.h"
#include "UFilesListView.h"
#include "UFsObj.h"
#include "UListView.h"
#include "UMessage.h"
#include "UMessageBoxLayout.h"
#include "UPathTool.h"
#include "USelectionPromptManager.h"
#include "UWidget.h"
#include "UZufGuiDataExchangeCenter.h"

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

std::string CellOf(UListView* list, short column, int row)
{
    const char* text = list->GetString(column, row);
    return text != nullptr ? text : "";
}
} // namespace

UFileDialog::UFileDialog(int id, short x, short y, bool open, const char* filter, const char* path, const char* mask,
                         bool multiFiles, bool multiFolders)
    : UBaseDialog(id, x, y, static_cast<short>(kDialogWidth - x), static_cast<short>(kDialogHeight - y), nullptr, true),
      m_Core(this), m_bOpen(open), m_bMultiFiles(multiFiles), m_bMultiFolders(multiFolders)
{
    Copy(m_szFilter, sizeof(m_szFilter), filter != nullptr ? filter : "ALL");
    SetTitle(Tr(open ? "Load File" : "Save As"));
    m_Core.SetMask(mask);
    m_Core.SetPreferPath(path);
    if (!InitUIBuilder())
        return;
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    SetPosi(static_cast<short>((layout->GetScreenWidth() - GetWidth()) / 2),
            static_cast<short>((layout->GetScreenHeight() - GetHeight()) / 2));
    ResetFuncButton();
    m_Core.PreselectDrive();
    if (m_Core.m_bHasDrive)
        CreateFileFilter(m_szFilter);
    m_Core.CreateViews(false, m_szDefExt, true);
    EnableFuncButton(m_Core.m_bHasDrive && !m_Core.CurrentIsCDR());
    MoveCursorToItemCenter(m_Core.m_pOKBtn);
    m_Core.RefreshLabelInfo();
    m_Core.Register();
    m_bBuilt = true;
}

UFileDialog::~UFileDialog() = default;

void UFileDialog::SetFuncButtons(UWidget* newFolder, UWidget* remove, UWidget* rename)
{
    m_pFuncBtns[0] = newFolder;
    m_pFuncBtns[1] = remove;
    m_pFuncBtns[2] = rename;
}

bool UFileDialog::InitUIBuilder()
{
    if (!m_Core.RunViewHook(m_pViewCreator, "the program installs the file dialog's view hook"))
        return false;
    if (!UFileDlgCore::ControlsMade(m_Core.CommonControlsMade() && m_Core.m_pFileList != nullptr &&
                                    m_pFilterCombo != nullptr && m_pFileNameEdit != nullptr &&
                                    m_Core.m_pFilesLabel != nullptr && m_Core.m_pDirsLabel != nullptr &&
                                    m_pFuncBtns[0] != nullptr && m_pFuncBtns[1] != nullptr &&
                                    m_pFuncBtns[2] != nullptr))
        return false;
    m_Core.PrepareButtons();
    m_Core.PrepareDriveCombo(kComboListHeight);
    m_Core.m_pOKBtn->SetFocusIndex(32766);
    m_Core.m_pCancelBtn->SetFocusIndex(32767);
    UListView* folders = m_Core.m_pFolderList;
    const short width = folders->GetWidth();
    folders->SetCellsWidth(1, &width);
    folders->SetSelectionMode(m_bMultiFolders ? kMultiple : kSingle);
    m_Core.m_pFileList->SetSortable(true, -1);
    m_Core.m_pFileList->SetSelectionMode(m_bMultiFiles ? kMultiple : kSingle);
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
    if (!m_Core.OnMaskedDrives(msg))
        UBaseDialog::HandleSyncMessage(msg);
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
    Copy(m_szCurFilter, sizeof(m_szCurFilter), m_pFilterCombo->GetString(selected));
    if (std::strcmp(m_szCurFilter, "ALL") == 0)
        m_szCurFilter[0] = 0;
    m_Core.m_pFilesView->ChangeFilter(UString(m_szCurFilter));
    m_Core.m_pFileList->UpdateList(-1);
    m_Core.RefreshLabelInfo();
}

void UFileDialog::OnOK()
{
    char* name = m_Core.m_szFileName;
    const size_t nameSize = sizeof(m_Core.m_szFileName);
    if (!m_Core.m_bPathValid)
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
    const std::string trimmed = Trim(typed);
    Copy(name, nameSize, trimmed.c_str());
    const std::string extension = m_pFilterCombo->GetCaption() != nullptr ? m_pFilterCombo->GetCaption() : "";
    if (extension != "ALL")
    {
        if (extension.size() + trimmed.size() + 3 > UMAXPATH)
        {
            ZufErrorBox(Tr(kTooLong));
            return;
        }
        const size_t dot = trimmed.rfind('.');
        const bool hasType = dot != std::string::npos && Stricmp(trimmed.c_str() + dot + 1, extension.c_str()) == 0;
        if (!hasType && !extension.empty())
            Copy(name, nameSize, (trimmed + "." + extension).c_str());
    }
    UString stem;
    UPathTool::ParseFileName(UString(name), stem);
    UFsObj fs;
    if (!fs.PathValid(m_Core.m_szCurPath, stem.CStr()))
    {
        const bool cdr = fs.GetErrorInfo() == kErrNoMedium && m_Core.CurrentIsCDR();
        UFsObj other;
        if (!cdr || !other.PathValid(UFileUtil::m_szDefaultPath, stem.CStr()))
        {
            ZufErrorBox(Tr(kInvalidName));
            return;
        }
    }
    if (std::strlen(m_Core.m_szCurPath) + std::strlen(name) + 3 > UMAXPATH)
    {
        ZufErrorBox(Tr(kTooLong));
        return;
    }
    if (m_bOpen)
    {
        EndDialog(RTN_ID_OK);
        return;
    }
    const char* full = m_Core.BuildFullPath();
    UFsObj exists;
    if (full != nullptr && exists.IsFileExist(full) &&
        !ZufConfirmBox(Tr("File existed,replace it or not?"), Tr("Confirm"), Tr("OK"), Tr("Cancel")))
        return;
    EndDialog(RTN_ID_OK);
}

const char* UFileDialog::GetPath()
{
    return m_Core.BuildFullPath();
}

void UFileDialog::GetAllSelFiles(std::vector<std::string>& files) const
{
    UListView* list = m_Core.m_pFileList;
    if (list == nullptr)
        return;
    for (int row : list->GetSelItems())
    {
        std::string path = std::string(m_Core.m_szCurPath) + "\\" + CellOf(list, 0, row);
        const std::string type = CellOf(list, 1, row);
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
    Copy(m_Core.m_szFileName, sizeof(m_Core.m_szFileName), filename);
    if (m_pFileNameEdit != nullptr)
        m_pFileNameEdit->SetCaption(m_Core.m_szFileName);
}

bool UFileDialog::OnChildDriver(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnDriveChosen(mail))
    {
        EnableFuncButton(!m_Core.CurrentIsCDR());
        m_Core.RefreshLabelInfo();
    }
    return true;
}

bool UFileDialog::OnChildPlugInOut(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnDrivesChanged(mail))
        EnableFuncButton(m_Core.m_bHasDrive && !m_Core.CurrentIsCDR());
    return true;
}

bool UFileDialog::OnChildFolderList(UChildMessage* mail)
{
    if (m_bBuilt)
        m_Core.OnFolderOpened(mail, false);
    return true;
}

bool UFileDialog::OnChildFileList(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnFileRow(mail, m_pFileNameEdit))
        OnOK();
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
    FileFuncId id = FILE_FUNC_NONE;
    switch (m_bBuilt ? m_Core.CommandOf(mail, id) : UFileDlgCore::COMMAND_NONE)
    {
    case UFileDlgCore::COMMAND_OK: OnOK(); break;
    case UFileDlgCore::COMMAND_CANCEL: OnCancel(); break;
    case UFileDlgCore::COMMAND_FUNCTION:
    {
        int endCode = -1;
        m_Core.RespondToFuncBtnCommand(id, endCode);
        m_Core.ChangeCurFile(m_pFileNameEdit);
        if (id == FILE_FUNC_DELETE)
            m_pFileNameEdit->SetCaption("");
        if (endCode > 0)
            EndDialog(static_cast<unsigned long>(endCode));
        break;
    }
    default: break;
    }
    return true;
}
