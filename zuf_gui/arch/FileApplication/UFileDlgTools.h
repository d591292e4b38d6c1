#pragma once

#include "UDrvSymbol.h"
#include "ZufGuiExport.h"

class UDrvComboBox;
class ULabel;
class UListView;

// The small operations the file dialogs share: the masked-drive password
// prompt, the drive preselection for a starting folder, the selected file
// or folder name of a list and the texts of the medium types. Paths are
// "X:\dir" texts over drive letters; name buffers hold 256 bytes.
class ZUF_GUI_EXPORT UFileDlgTools
{
public:
    UFileDlgTools() = delete;

    // Asks for the password (UPWDDlg) and, when it matches the stored
    // credential, lets the combo box list every present drive. A wrong
    // entry, and any entry while no password is set, shows
    // "Password Error".
    static void ClearMaskDrv(UDrvComboBox* combo_drv);
    // Selects the drive of the path when it is present (the path is taken
    // when it is short or an existing folder); otherwise the path becomes
    // the shown drive's text. The selection afterwards.
    static int SetPreferDrv(UDrvComboBox* combo_drv, char* prefer_path);
    // At most 255 characters, no trailing backslash, an upper-case drive.
    static void InitPreferPath(char* dst, const char* src);
    // The one selected file row as name.type (the type cut to 8).
    static bool GetSelFileName(UListView* file_list, char* file_name);
    // The one selected folder row, checked as a name in the path.
    static bool GetSelFolderName(UListView* folder_list, const char* path, char* folder_name);
    // "Floppy", "Hard disk", "USB", "CDR", "Flash" translated; null for any
    // other type (network drives included).
    static const char* MediumTypeStrId(MediumType type);
    static void RefreshMediumType(ULabel* label, const char* path);
    static bool IsActiveDrv(char letter);
};
