#pragma once

#include "ZufBaseExport.h"

#include <map>
#include <string>
#include <vector>

// What the export dialog of the error report shows and how it answers,
// without any window: the list of removable disks (their mount points) to
// copy the export folder to, and the export's name, which cannot be edited.
class ZUF_BASE_EXPORT UExportDialog
{
public:
    static constexpr int kSelectText = 2001;
    static constexpr int kDiskText = 2002;
    static constexpr int kNameText = 2003;
    static constexpr int kOkButton = 1;
    static constexpr int kCancelButton = 2;

    UExportDialog(const char* exportFolder, std::vector<std::string> drives);

    // Sets the translated texts, fills the list (first entry selected) and
    // the name: the export folder's last path part, "export" without one.
    void Open();

    const std::string& Title() const { return m_Title; }
    std::string Text(int id) const;
    const std::vector<std::string>& Drives() const { return m_Drives; }
    // -1 when the list is empty.
    int Selected() const { return m_nSelected; }
    void Select(int index);
    const std::string& FileName() const { return m_FileName; }
    bool IsFileNameEnabled() const { return false; }

    // OK: an empty selection is refused with a message box and the dialog
    // stays open (false); otherwise the selection becomes the drive (true).
    bool Ok();
    const std::string& Drive() const { return m_Drive; }

private:
    std::string m_ExportFolder;
    std::vector<std::string> m_Drives;
    std::string m_Title;
    std::map<int, std::string> m_Texts;
    std::string m_FileName;
    int m_nSelected = -1;
    std::string m_Drive;
};
