#include "ISODiscMount.h"

#include "UISOCacheMng.h"

// Until the disc reader is part of the library the utility can recognise a
// disc's file system but cannot open it: letters of ISO 9660 discs keep the
// file-system type they had.
namespace iso_mount
{
void Init() {}

bool Open(char)
{
    return false;
}

void Close(char drive)
{
    UISOCacheMng::instance()->Reset(static_cast<uint8_t>(drive));
}

void Release()
{
    UISOCacheMng::instance()->Reset(UISOCacheMng::kAllDrives);
}

bool VolumeId(char, uint16_t, char** out)
{
    *out = nullptr;
    return false;
}
} // namespace iso_mount
