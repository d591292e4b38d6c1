#include "UBrowseDialog.h"

#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDrvComboBox.h"
#include "UDrvSymbol.h"
#include "UException.h"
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

#include <cstring>

UBrowseDialog::ViewCreator UBrowseDialog::m_pViewCreator = nullptr;

namespace
{
constexpr short kBrowseFolderColumn = 160;

void CopyFilterText(char* target, size_t size, const char* text)
{
    std::strncpy(target, text != nullptr ? text : "", size - 1);
    target[size - 1] = 0;
}

std::string UpperText(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}
} // namespace

UBrowseDialog::UBrowseDialog(int id, short x, short y, short width, short height, const char* path,
                             const char* mask, const std::string& filter)
    : UBaseDialog(id, x, y, width, height, nullptr, true), m_Core(this)
{
    SetTitle(UMessageBoxLayout::Text("File Manager"));
    m_Core.SetMask(mask);
    m_Core.SetPreferPath(path);
    SetFilter(filter.c_str());
    if (!InitUIBuilder())
        return;
    m_Core.PreselectDrive();
    if (m_Core.m_bHasDrive)
        CreateFileFilter(m_szFilter);
    m_Core.CreateViews(false, m_szCurFilter, true);
    MoveCursorToItemCenter(m_Core.m_pOKBtn);
    m_Core.RefreshLabelInfo();
    m_Core.Register();
    m_bBuilt = true;
}

UBrowseDialog::~UBrowseDialog() = default;

void UBrowseDialog::SetFilter(const char* filter)
{
    m_strFilter = filter != nullptr ? filter : "";
    CopyFilterText(m_szFilter, sizeof(m_szFilter), m_strFilter.empty() ? "ALL" : m_strFilter.c_str());
}

bool UBrowseDialog::InitUIBuilder()
{
    if (!m_Core.RunViewHook(m_pViewCreator, "the program installs the browse dialog's view hook"))
        return false;
    if (m_Core.m_pFileList == nullptr)
        UException::Assert("m_pFileList", "", __FILE__, __LINE__);
    if (!UFileDlgCore::ControlsMade(m_Core.CommonControlsMade() && m_Core.m_pFileList != nullptr &&
                                    m_pFilterCombo != nullptr && m_Core.m_pFilesLabel != nullptr &&
                                    m_Core.m_pDirsLabel != nullptr))
        return false;
    m_Core.PrepareButtons();
    m_Core.PrepareDriveCombo(0);
    const short width = kBrowseFolderColumn;
    m_Core.m_pFolderList->SetCellsWidth(1, &width);
    m_Core.m_pFolderList->SetSelectionMode(0);
    m_Core.m_pFileList->SetSortable(true, -1);
    m_Core.m_pFileList->SetSelectionMode(2);
    m_pFilterCombo->SetCurSel(0);
    return true;
}

unsigned long UBrowseDialog::DoModal()
{
    if (!m_bBuilt)
        return RTN_ID_CANCEL;
    return UBaseDialog::DoModal();
}

void UBrowseDialog::HandleSyncMessage(UMessage* msg)
{
    if (!m_Core.OnMaskedDrives(msg))
        UBaseDialog::HandleSyncMessage(msg);
}

void UBrowseDialog::CreateFileFilter(const char* filter)
{
    char text[UMAXPATH + 1];
    CopyFilterText(text, sizeof(text), filter);
    char entries[9][8] = {};
    int count = 0;
    if (!UFileUtil::ParseFilter(text, count, entries))
    {
        UException::Assert("result", "", __FILE__, __LINE__);
        return;
    }
    m_pFilterCombo->InputEnable(false);
    for (int i = 0; i < count; ++i)
        m_pFilterCombo->InsertString(std::string(entries[i], strnlen(entries[i], 8)).c_str());
    m_pFilterCombo->SetCurSel(0);
    m_nCurFilter = 0;
    const std::string first(entries[0], strnlen(entries[0], 8));
    if (first != "ALL")
        CopyFilterText(m_szCurFilter, sizeof(m_szCurFilter), first.c_str());
}

const char* UBrowseDialog::GetPath() const
{
    return m_Core.m_bPathValid ? m_Core.m_szCurPath : nullptr;
}

bool UBrowseDialog::BuildFileSet(const std::vector<int>* rows, const char* filter)
{
    if (rows == nullptr || rows->empty())
        return false;
    char entries[9][8] = {};
    int count = 0;
    if (filter != nullptr)
    {
        char text[UMAXPATH + 1];
        CopyFilterText(text, sizeof(text), filter);
        if (!UFileUtil::ParseFilter(text, count, entries))
            return false;
    }
    const char drive = m_Core.m_szCurPath[0];
    if (drive == 0 || !UDrvSymbol::Instance()->GetDrvActive(drive))
        return false;
    UListView* list = m_Core.m_pFileList;
    for (int row : *rows)
    {
        const char* name = list->GetString(0, row);
        const char* type = list->GetString(1, row);
        const std::string extension = type != nullptr ? type : "";
        // The dot only stands before a type: "readme." would name a file
        // that does not exist here (Windows drops a trailing dot).
        const std::string full = std::string(name != nullptr ? name : "") + (extension.empty() ? "" : "." + extension);
        UString stem;
        UPathTool::ParseFileName(UString(full.c_str()), stem);
        UFsObj fs;
        if (!fs.PathValid(m_Core.m_szCurPath, stem.CStr()))
        {
            ZufErrorBox(UMessageBoxLayout::Text("Invalid path or file name string."));
            return false;
        }
        bool match = filter == nullptr;
        const std::string upper = UpperText(extension);
        for (int i = 0; i < count && !match; ++i)
            match = upper == std::string(entries[i], strnlen(entries[i], 8));
        if (match)
            m_vFileName.push_back(std::string(m_Core.m_szCurPath) + "\\" + full);
    }
    return true;
}

bool UBrowseDialog::OnOK(UChildMessage*)
{
    if (!m_bBuilt)
        return true;
    if (!m_Core.m_bPathValid)
    {
        ZufErrorBox(UMessageBoxLayout::Text("Invalid path or file name string."));
        return false;
    }
    m_pSelItems = m_Core.m_pFileList->GetSelItems();
    if (!m_pSelItems.empty())
        BuildFileSet(&m_pSelItems, m_strFilter.empty() ? nullptr : m_strFilter.c_str());
    EndDialog(RTN_ID_OK);
    return true;
}

bool UBrowseDialog::OnCancel(UChildMessage*)
{
    UBaseDialog::OnCancel();
    return true;
}

bool UBrowseDialog::OnChildDriver(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnDriveChosen(mail))
        m_Core.RefreshLabelInfo();
    return true;
}

bool UBrowseDialog::OnChildPlugInOut(UChildMessage* mail)
{
    if (m_bBuilt)
        m_Core.OnDrivesChanged(mail);
    return true;
}

bool UBrowseDialog::OnChildFolderList(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnFolderOpened(mail, false))
        m_Core.m_szFileName[0] = 0;
    return true;
}

bool UBrowseDialog::OnChildFileList(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnFileRow(mail, nullptr))
        OnOK(nullptr);
    return true;
}

bool UBrowseDialog::OnChildFileType(UChildMessage* mail)
{
    if (!m_bBuilt || mail == nullptr || mail->Message != UComboBox::MAIL_ITEM_CHOSEN)
        return true;
    const int selected = m_pFilterCombo->GetCurSel();
    if (selected == m_nCurFilter)
        return true;
    m_nCurFilter = selected;
    CopyFilterText(m_szCurFilter, sizeof(m_szCurFilter), m_pFilterCombo->GetString(selected));
    if (std::strcmp(m_szCurFilter, "ALL") == 0)
        m_szCurFilter[0] = 0;
    m_Core.m_pFilesView->ChangeFilter(UString(m_szCurFilter));
    m_Core.m_pFileList->UpdateList(-1);
    m_Core.RefreshLabelInfo();
    return true;
}
