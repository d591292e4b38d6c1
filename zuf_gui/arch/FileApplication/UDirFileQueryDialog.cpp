#include "UDirFileQueryDialog.h"

#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDrvComboBox.h"
#include "UException.h"
#include "UFileDlgTools.h"
#include "UFileUtil.h"
#include "UListView.h"
#include "UMessage.h"
#include "UMessageBoxLayout.h"
#include "UStringArray.h"
#include "UWidget.h"

#include <string>

UDirFileQueryDialog::ViewCreator UDirFileQueryDialog::m_pViewCreator = nullptr;

namespace
{
constexpr int kQueryWidth = 640;
constexpr int kQueryHeight = 455;
constexpr int kQueryComboHeight = 62;
constexpr int kSelectColumn = 57;

void TakeExpanded(const std::string& path, bool folder, std::vector<std::string>& out)
{
    if (!folder)
    {
        out.push_back(path);
        return;
    }
    UFileUtil util;
    UStringArray files;
    util.GetFileList(path.c_str(), files);
    for (int i = 0; i < files.size(); ++i)
        out.emplace_back(files[i]);
}

void TakeAsIs(const std::string& path, bool, std::vector<std::string>& out)
{
    out.push_back(path);
}
} // namespace

UDirFileQueryDialog::UDirFileQueryDialog(int id, short x, short y, bool open, const char*, const char* path,
                                         const char* mask, bool multiFiles, bool)
    : UBaseDialog(id, x, y, static_cast<short>(kQueryWidth - x), static_cast<short>(kQueryHeight - y), nullptr,
                  true),
      m_Core(this), m_bOpen(open), m_bMultiFiles(multiFiles)
{
    SetTitle(UMessageBoxLayout::Text(open ? "Load File" : "Save As"));
    m_Core.SetMask(mask);
    m_Core.SetPreferPath(path);
    if (!InitUIBuilder())
        return;
    m_Core.PreselectDrive();
    m_Core.CreateViews(true, "", true);
    MoveCursorToItemCenter(m_Core.m_pOKBtn);
    m_Core.RefreshLabelInfo();
    m_Core.Register();
    m_bBuilt = true;
}

UDirFileQueryDialog::~UDirFileQueryDialog() = default;

bool UDirFileQueryDialog::InitUIBuilder()
{
    if (!m_Core.RunViewHook(m_pViewCreator, "the program installs the query dialog's view hook") ||
        !UFileDlgCore::ControlsMade(m_Core.CommonControlsMade()))
        return false;
    m_Core.PrepareButtons();
    m_Core.PrepareDriveCombo(kQueryComboHeight);
    UListView* list = m_Core.m_pFolderList;
    list->SetSortable(true, -1);
    list->SetSelectionMode(m_bMultiFiles ? 2 : 0);
    list->CreateViewSelectWidget(kSelectColumn, true);
    return true;
}

unsigned long UDirFileQueryDialog::DoModal()
{
    if (!m_bBuilt)
        return RTN_ID_CANCEL;
    return UBaseDialog::DoModal();
}

void UDirFileQueryDialog::HandleSyncMessage(UMessage* msg)
{
    if (!m_Core.OnMaskedDrives(msg))
        UBaseDialog::HandleSyncMessage(msg);
}

void UDirFileQueryDialog::OnOK()
{
    EndDialog(RTN_ID_OK);
}

void UDirFileQueryDialog::ForEachChosen(void (*take)(const std::string&, bool, std::vector<std::string>&),
                                        std::vector<std::string>& out) const
{
    UListView* list = m_Core.m_pFolderList;
    if (list == nullptr)
        return;
    for (int row : list->GetSelItems())
    {
        const char* name = list->GetString(0, row);
        const char* type = list->GetString(1, row);
        if (name == nullptr || std::string(name) == "..")
            continue;
        const bool folder = type != nullptr && std::string(type) == "Folder";
        std::string path = std::string(m_Core.m_szCurPath) + "\\" + name;
        if (!folder && type != nullptr && type[0] != 0)
            path += std::string(".") + type;
        take(path, folder, out);
    }
}

void UDirFileQueryDialog::GetAllSelFiles(std::vector<std::string>& files) const
{
    ForEachChosen(&TakeExpanded, files);
}

void UDirFileQueryDialog::GetCurAllSel(std::vector<std::string>& files) const
{
    ForEachChosen(&TakeAsIs, files);
}

bool UDirFileQueryDialog::OnChildDriver(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnDriveChosen(mail))
        m_Core.RefreshLabelInfo();
    return true;
}

bool UDirFileQueryDialog::OnChildPlugInOut(UChildMessage* mail)
{
    if (m_bBuilt)
        m_Core.OnDrivesChanged(mail);
    return true;
}

bool UDirFileQueryDialog::OnChildFolderList(UChildMessage* mail)
{
    if (m_bBuilt)
        m_Core.OnFolderOpened(mail, true);
    return true;
}

bool UDirFileQueryDialog::OnChildCommand(UChildMessage* mail)
{
    FileFuncId unused = FILE_FUNC_NONE;
    const UFileDlgCore::Command command = m_bBuilt ? m_Core.CommandOf(mail, unused) : UFileDlgCore::COMMAND_NONE;
    if (command == UFileDlgCore::COMMAND_OK)
        OnOK();
    else if (command == UFileDlgCore::COMMAND_CANCEL)
        OnCancel();
    return true;
}
