#include "UFileDlgConfig.h"

#include "UFileUtil.h"

#include <cstring>
#include <string>

char default_drv_mask[27] = "CD";
const int32_t FUNCID_DRV_MASK = 0xF4614;

bool UFileDlgConfig::m_DiskDlgOpen = true;
char UFileDlgConfig::m_maskdrvpwd[UPWDCredential::kMaxLength] = {};

namespace
{
void CopyPath(char* target, const char* path)
{
    std::strncpy(target, path != nullptr ? path : "", 255);
    target[255] = 0;
}
} // namespace

void UFileDlgConfig::SetFileDlgOption(const char* path)
{
    CopyPath(UFileUtil::m_szDefaultPath, path);
    CopyPath(UFileUtil::m_szInitPath, path);
}

void UFileDlgConfig::SetFileDlgMaskDrv(const char* mask)
{
    std::memset(default_drv_mask, 0, sizeof(default_drv_mask));
    if (mask != nullptr && mask[0] != 0 && std::strlen(mask) < sizeof(default_drv_mask))
        std::strcpy(default_drv_mask, mask);
}

void UFileDlgConfig::SetMaskDrvPwd(const char* password)
{
    std::memset(m_maskdrvpwd, 0, sizeof(m_maskdrvpwd));
    if (password == nullptr || password[0] == 0 || std::strlen(password) > kMaxPasswordLength)
        return;
    const std::string credential = UPWDCredential::Make(password);
    if (credential.size() < sizeof(m_maskdrvpwd))
        std::memcpy(m_maskdrvpwd, credential.c_str(), credential.size());
}

void UFileDlgConfig::SetDiskDlgOpenFile(bool open)
{
    m_DiskDlgOpen = open;
}

FileFuncId UFileDlgConfig::BtnId2FuncId(int id)
{
    switch (id)
    {
    case 0x1004014: return FILE_FUNC_DELETE;
    case 0x1004018: return FILE_FUNC_RENAME;
    case 0x100401E: return static_cast<FileFuncId>(2);
    case 0x100401F: return static_cast<FileFuncId>(3);
    case 0x1004019: return FILE_FUNC_COPY;
    case 0x100401A: return FILE_FUNC_PASTE;
    case 0x1004013: return FILE_FUNC_NEW;
    case 0x100401B: return FILE_FUNC_DISC;
    default: return FILE_FUNC_NONE;
    }
}
