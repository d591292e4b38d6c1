#include "UFileDlgTools.h"

#include "UDrvComboBox.h"
#include "UException.h"
#include "UFileDlgConfig.h"
#include "UFsObj.h"
#include "ULabel.h"
#include "UListView.h"
#include "UMessageBoxLayout.h"
#include "UPWDDlg.h"
#include "USelectionPromptManager.h"

#include <cstring>
#include <string>

namespace
{
constexpr size_t kName = 255;

// At most 255 bytes of the text, terminated.
void CopyName(char* target, const char* text)
{
    std::strncpy(target, text != nullptr ? text : "", kName);
    target[kName] = 0;
}

// The one selected row, or -1 unless exactly one is selected.
int OnlySelectedRow(UListView* list)
{
    const std::vector<int>& rows = list->GetSelItems();
    return rows.size() == 1 ? rows.front() : -1;
}
} // namespace

void UFileDlgTools::ClearMaskDrv(UDrvComboBox* combo_drv)
{
    if (combo_drv == nullptr)
    {
        UException::Assert("combo_drv", "", __FILE__, __LINE__);
        return;
    }
    UPWDDlg dialog;
    if (dialog.DoModal() != UBaseDialog::RTN_ID_OK)
        return;
    if (!dialog.CheckCommonPWD(UFileDlgConfig::m_maskdrvpwd))
    {
        ZufErrorBox(UMessageBoxLayout::Text("Password Error"));
        return;
    }
    const char* mask = combo_drv->GetMaskInfo();
    if (mask[0] != 0)
    {
        const char none[UDrvComboBox::kMaskSize] = {};
        combo_drv->SetMaskDriver(none);
    }
}

int UFileDlgTools::SetPreferDrv(UDrvComboBox* combo_drv, char* prefer_path)
{
    if (combo_drv == nullptr || prefer_path == nullptr)
    {
        UException::Assert(combo_drv == nullptr ? "combo_drv" : "prefer_path", "", __FILE__, __LINE__);
        return combo_drv != nullptr ? combo_drv->GetCurSel() : -1;
    }
    const std::string shown = combo_drv->GetCaption();
    UFsObj fs;
    const size_t length = strnlen(prefer_path, kName + 1);
    if (length > 0 && (length < 4 || fs.IsDirExist(prefer_path)))
    {
        const char letter = prefer_path[0];
        if (!shown.empty() && letter == shown[0])
            return combo_drv->GetCurSel();
        if (IsActiveDrv(letter))
        {
            for (int i = 0; i < combo_drv->GetCount(); ++i)
            {
                const char* entry = combo_drv->GetString(i);
                if (entry != nullptr && entry[0] == letter)
                {
                    combo_drv->SetCurSel(i);
                    combo_drv->UpdateList();
                }
            }
            return combo_drv->GetCurSel();
        }
    }
    CopyName(prefer_path, shown.c_str());
    return combo_drv->GetCurSel();
}

void UFileDlgTools::InitPreferPath(char* dst, const char* src)
{
    if (dst == nullptr)
        return;
    CopyName(dst, src);
    size_t length = std::strlen(dst);
    while (length > 0 && dst[length - 1] == '\\')
        dst[--length] = 0;
    if (dst[0] >= 'a' && dst[0] <= 'z')
        dst[0] = static_cast<char>(dst[0] - 'a' + 'A');
}

bool UFileDlgTools::GetSelFileName(UListView* file_list, char* file_name)
{
    if (file_list == nullptr || file_name == nullptr)
    {
        UException::Assert(file_list == nullptr ? "file_list" : "file_name", "", __FILE__, __LINE__);
        return false;
    }
    const int row = OnlySelectedRow(file_list);
    if (row < 0)
        return false;
    CopyName(file_name, file_list->GetString(0, row));
    const char* type = file_list->GetString(1, row);
    const size_t length = std::strlen(file_name);
    if (length >= kName)
        return false;
    if (type == nullptr || type[0] == 0)
        return true;
    std::string extension = ".";
    extension.append(type, strnlen(type, 8));
    const size_t room = kName - length;
    std::strncat(file_name, extension.c_str(), room);
    return true;
}

bool UFileDlgTools::GetSelFolderName(UListView* folder_list, const char* path, char* folder_name)
{
    if (folder_list == nullptr || folder_name == nullptr)
    {
        UException::Assert(folder_list == nullptr ? "folder_list" : "folder_name", "", __FILE__, __LINE__);
        return false;
    }
    const int row = OnlySelectedRow(folder_list);
    if (row < 0)
        return false;
    CopyName(folder_name, folder_list->GetString(0, row));
    if (row == 0 && std::strcmp(folder_name, "..") == 0)
        return true;
    UFsObj fs;
    if (!fs.PathValid(path, folder_name))
    {
        ZufErrorBox(UMessageBoxLayout::Text("Invalid path or file name string."));
        return false;
    }
    return true;
}

const char* UFileDlgTools::MediumTypeStrId(MediumType type)
{
    switch (type)
    {
    case MEDIUM_FLOPPY: return UMessageBoxLayout::Text("Floppy");
    case MEDIUM_HARD_DISK: return UMessageBoxLayout::Text("Hard disk");
    case MEDIUM_USB: return UMessageBoxLayout::Text("USB");
    case MEDIUM_CDR: return UMessageBoxLayout::Text("CDR");
    case MEDIUM_FLASH: return UMessageBoxLayout::Text("Flash");
    default: UException::Assert("false", "", __FILE__, __LINE__); return nullptr;
    }
}

void UFileDlgTools::RefreshMediumType(ULabel* label, const char* path)
{
    if (label == nullptr)
        return;
    if (path == nullptr || path[0] == 0)
    {
        label->SetCaption("");
        return;
    }
    const char* text = MediumTypeStrId(UDrvSymbol::Instance()->GetMediumType(path[0]));
    label->SetCaption(text != nullptr ? text : "");
}

bool UFileDlgTools::IsActiveDrv(char letter)
{
    return UDrvSymbol::Instance()->GetDrvActive(letter);
}
