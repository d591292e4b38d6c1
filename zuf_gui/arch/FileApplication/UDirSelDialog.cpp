#include "UDirSelDialog.h"

#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDrvComboBox.h"
#include "UException.h"
#include "UFileDlgTools.h"
#include "UFsObj.h"
#include "UListView.h"
#include "UMessage.h"
#include "UMessageBoxLayout.h"
#include "USelectionPromptManager.h"
#include "UWidget.h"

#include <cstdio>
#include <cstring>
#include <string>

UDirSelDialog::ViewCreator UDirSelDialog::m_pViewCreator = nullptr;

namespace
{
constexpr int kDirComboListHeight = 62;
constexpr short kDirColumnWidth = 280;
} // namespace

UDirSelDialog::UDirSelDialog(int id, short x, short y, short width, short height, const char* path,
                             const char* mask)
    : UBaseDialog(id, x, y, width, height, nullptr, true), m_Core(this)
{
    SetTitle(UMessageBoxLayout::Text("Browse"));
    m_Core.SetMask(mask);
    m_Core.SetPreferPath(path);
    if (!InitUIBuilder())
        return;
    m_Core.PreselectDrive();
    std::strcpy(m_szDirPath, m_Core.m_szCurPath);
    m_Core.CreateViews(false, "", false);
    m_Core.RefreshLabelInfo();
    m_Core.Register();
    m_bBuilt = true;
}

UDirSelDialog::~UDirSelDialog() = default;

bool UDirSelDialog::InitUIBuilder()
{
    if (!m_Core.RunViewHook(m_pViewCreator, "the program installs the folder dialog's view hook") ||
        !UFileDlgCore::ControlsMade(m_Core.CommonControlsMade()))
        return false;
    m_Core.PrepareButtons();
    m_Core.PrepareDriveCombo(kDirComboListHeight);
    const short width = kDirColumnWidth;
    m_Core.m_pFolderList->SetCellsWidth(1, &width);
    return true;
}

unsigned long UDirSelDialog::DoModal()
{
    if (!m_bBuilt)
        return RTN_ID_CANCEL;
    return UBaseDialog::DoModal();
}

void UDirSelDialog::HandleSyncMessage(UMessage* msg)
{
    if (!m_Core.OnMaskedDrives(msg))
        UBaseDialog::HandleSyncMessage(msg);
}

bool UDirSelDialog::OnChildDriver(UChildMessage* mail)
{
    if (!m_bBuilt || mail == nullptr)
        return true;
    const auto before = static_cast<char>(mail->WParam);
    const auto now = static_cast<char>(mail->LParam);
    if (m_Core.OnDriveChosen(mail))
        m_Core.RefreshLabelInfo();
    else if (m_Core.OnDrivesChanged(mail) && now != 0 && now != before)
        std::strcpy(m_szDirPath, m_Core.m_szCurPath);
    return true;
}

bool UDirSelDialog::OnChildFolderList(UChildMessage* mail)
{
    if (!m_bBuilt)
        return true;
    if (m_Core.OnFolderOpened(mail, false))
        std::strcpy(m_szDirPath, m_Core.m_szCurPath);
    m_Core.m_bPathValid = m_Core.ViewsOpened();
    return true;
}

bool UDirSelDialog::OnMsgCommand(UChildMessage* mail)
{
    FileFuncId unused = FILE_FUNC_NONE;
    const UFileDlgCore::Command command = m_bBuilt ? m_Core.CommandOf(mail, unused) : UFileDlgCore::COMMAND_NONE;
    if (command == UFileDlgCore::COMMAND_OK)
        OnOK();
    else if (command == UFileDlgCore::COMMAND_CANCEL)
        OnCancel();
    return true;
}

void UDirSelDialog::OnOK()
{
    if (!m_Core.m_bPathValid)
    {
        ZufErrorBox(UMessageBoxLayout::Text("Invalid path or file name string."));
        return;
    }
    UListView* list = m_Core.m_pFolderList;
    const int row = list->GetCurSel();
    if (row < 0)
    {
        std::strcpy(m_szDirPath, m_Core.m_szCurPath);
        EndDialog(RTN_ID_OK);
        return;
    }
    const char* text = list->GetString(0, row);
    const std::string name = text != nullptr ? text : "";
    // The folder, the separator and the name must fit whole: a cut path
    // would name another folder.
    if (std::strlen(m_Core.m_szCurPath) + 1 + name.size() > UMAXPATH)
    {
        ZufErrorBox(UMessageBoxLayout::Text("Path string or file name too long."));
        return;
    }
    UFsObj fs;
    if (!fs.PathValid(m_Core.m_szCurPath, name.c_str()))
    {
        ZufErrorBox(UMessageBoxLayout::Text("Invalid path or file name string."));
        return;
    }
    const int written = std::snprintf(m_szDirPath, sizeof(m_szDirPath), "%s\\%s", m_Core.m_szCurPath, name.c_str());
    if (written < 0 || static_cast<size_t>(written) >= sizeof(m_szDirPath))
    {
        m_szDirPath[0] = '\0';
        ZufErrorBox(UMessageBoxLayout::Text("Path string or file name too long."));
        return;
    }
    EndDialog(RTN_ID_OK);
}

void UDirSelDialog::OnCancel()
{
    UBaseDialog::OnCancel();
}

const char* UDirSelDialog::GetDirPath()
{
    if (!m_Core.m_bPathValid)
        return nullptr;
    const size_t length = std::strlen(m_szDirPath);
    if (length > 0 && m_szDirPath[length - 1] == '\\')
        m_szDirPath[length - 1] = 0;
    return m_szDirPath;
}
