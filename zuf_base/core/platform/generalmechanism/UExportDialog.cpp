/*
 * Keeps the texts, the drive list and the choice of the export dialog, apart from any window. Open
 * prepares them, Select moves the choice, and Ok either turns it into the drive or refuses it.
 * Until Open runs, the texts are untranslated and nothing is selected.
 */
#include "UExportDialog.h"

#include "NLSTranslate.h"
#include "USelectionPromptManager.h"

#include <utility>

namespace
{
std::string Translate(const char* text)
{
    return NLSTranslate(const_cast<char*>(text));
}
} // namespace

UExportDialog::UExportDialog(const char* exportFolder, std::vector<std::string> drives)
    : m_ExportFolder(exportFolder ? exportFolder : ""), m_Drives(std::move(drives)), m_Title("Export...")
{
    m_Texts[kSelectText] = "Select export path:";
    m_Texts[kDiskText] = "Disk Driver:";
    m_Texts[kNameText] = "File Name:";
    m_Texts[kOkButton] = "OK";
    m_Texts[kCancelButton] = "Cancel";
}

void UExportDialog::Open()
{
    m_nSelected = m_Drives.empty() ? -1 : 0;
    std::string folder = m_ExportFolder;
    // "/tmp/exp_1/" is cut to "/tmp/exp_1" and gives the name "exp_1"; trailing slashes would
    // otherwise leave the name empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    m_FileName = slash == std::string::npos ? std::string("export") : folder.substr(slash + 1);
    m_Title = Translate("Export exception file");
    m_Texts[kSelectText] = Translate("Please select disk driver no.");
    m_Texts[kDiskText] = Translate("Disk driver no:");
    m_Texts[kNameText] = Translate("File name(.7z):");
    m_Texts[kOkButton] = Translate("OK");
    m_Texts[kCancelButton] = Translate("Cancel");
}

std::string UExportDialog::Text(int id) const
{
    const auto found = m_Texts.find(id);
    return found == m_Texts.end() ? std::string() : found->second;
}

void UExportDialog::Select(int index)
{
    // An index outside the list changes nothing, which lets Ok use m_nSelected without a range
    // check of its own.
    if (index >= -1 && index < static_cast<int>(m_Drives.size()))
        m_nSelected = index;
}

bool UExportDialog::Ok()
{
    // No selection and a blank list entry are refused alike, and m_Drive keeps its former value.
    const std::string selected = m_nSelected < 0 ? std::string() : m_Drives[static_cast<size_t>(m_nSelected)];
    if (selected.empty())
    {
        ZufMessageBox(Translate("Disk driver no must not be blank!").c_str(), Translate("Error").c_str());
        return false;
    }
    m_Drive = selected;
    return true;
}
