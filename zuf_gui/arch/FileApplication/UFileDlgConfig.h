#pragma once

#include "FileFuncId.h"
#include "UPWDCredential.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The default drive mask of the file dialogs ("CD": C: and D:, the
// system's own disks, hidden).
extern ZUF_GUI_EXPORT char default_drv_mask[27];
// The masked-drive function, registered by every file dialog with the
// keyboard object.
extern ZUF_GUI_EXPORT const int32_t FUNCID_DRV_MASK;

// The process-wide settings of the file dialogs, set by the application at
// start-up (main task only).
class ZUF_GUI_EXPORT UFileDlgConfig
{
public:
    UFileDlgConfig() = delete;

    static void SetFileDlgOption(const char* path);
    // A mask of 27 characters or more, null or empty leaves no mask.
    static void SetFileDlgMaskDrv(const char* mask);
    // Keeps only the credential of a password of 1 to 16 characters; any
    // other argument leaves no password, and then the masked drives cannot
    // be opened at all.
    static void SetMaskDrvPwd(const char* password);
    static void SetDiskDlgOpenFile(bool open);
    static FileFuncId BtnId2FuncId(int id);

    // The disk dialog may return a chosen file.
    static bool m_DiskDlgOpen;
    // The credential of the masked-drive password; empty for none.
    static char m_maskdrvpwd[UPWDCredential::kMaxLength];
    static constexpr int kMaxPasswordLength = 16;
};
