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

void UDirSelDialog::SetLabels(UWidget* path, UWidget* medium)
{
    m_Core.m_pPathLabel = path;
    m_Core.m_pMediumLabel = medium;
}

bool UDirSelDialog::InitUIBuilder()
{
    if (m_pViewCreator == nullptr)
    {
        UException::Assert("m_pViewCreator", "the program installs the folder dialog's view hook", __FILE__, __LINE__);
        return false;
    }
    m_pViewCreator(this);
    if (m_Core.m_pDrvCombo == nullptr || m_Core.m_pFolderList == nullptr || m_Core.m_pPathLabel == nullptr ||
        m_Core.m_pMediumLabel == nullptr || m_pOKBtn == nullptr || m_pCancelBtn == nullptr)
    {
        UException::Assert("the view hook made every control", "", __FILE__, __LINE__);
        return false;
    }
    m_pOKBtn->ResetId(static_cast<int>(RTN_ID_OK));
    m_pCancelBtn->ResetId(static_cast<int>(RTN_ID_CANCEL));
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
    if (msg != nullptr && msg->Message == UFileDlgCore::MSG_OPEN_MASKED_DRIVES)
    {
        if (m_bBuilt)
            UFileDlgTools::ClearMaskDrv(m_Core.m_pDrvCombo);
        return;
    }
    UBaseDialog::HandleSyncMessage(msg);
}

bool UDirSelDialog::OnChildDriver(UChildMessage* mail)
{
    if (!m_bBuilt || mail == nullptr)
        return true;
    if (mail->Message == UComboBox::MAIL_ITEM_CHOSEN)
    {
        if (m_Core.ChangeDriver())
            m_Core.RefreshLabelInfo();
    }
    else if (mail->Message == UDrvComboBox::MAIL_DRIVE_CHANGED)
    {
        const auto before = static_cast<char>(mail->WParam);
        const auto now = static_cast<char>(mail->LParam);
        m_Core.PlugInOut(before, now);
        if (now != 0 && now != before)
            std::strcpy(m_szDirPath, m_Core.m_szCurPath);
    }
    return true;
}

bool UDirSelDialog::OnChildFolderList(UChildMessage* mail)
{
    if (m_bBuilt && mail != nullptr && mail->Message == UListView::MAIL_ITEM_CONFIRMED &&
        m_Core.OpenCurFolder(false))
        std::strcpy(m_szDirPath, m_Core.m_szCurPath);
    if (m_bBuilt)
        m_Core.m_bPathValid = m_Core.ViewsOpened();
    return true;
}

bool UDirSelDialog::OnMsgCommand(UChildMessage* mail)
{
    if (!m_bBuilt || mail == nullptr || mail->Message != UWidget::MAIL_BUTTON_CLICKED)
        return true;
    if (mail->ChildId == static_cast<int>(RTN_ID_OK))
        OnOK();
    else if (mail->ChildId == static_cast<int>(RTN_ID_CANCEL))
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
    if (std::strlen(m_Core.m_szCurPath) + name.size() >= UMAXPATH + 1)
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
    std::snprintf(m_szDirPath, sizeof(m_szDirPath), "%s\\%s", m_Core.m_szCurPath, name.c_str());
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
