#pragma once

#include "ZufBaseExport.h"

#include <string>
#include <vector>

// The mounted removable disks (USB sticks, card readers): block devices
// whose "removable" flag is set, and the mount points of those devices and
// their partitions, in the order of the mount table.
class ZUF_BASE_EXPORT URemovableDrives
{
public:
    // sysBlock: the folder of block devices; mounts: the mount table. Tests
    // give folders and files of their own.
    static std::vector<std::string> MountPoints(const std::string& sysBlock = "/sys/block",
                                                const std::string& mounts = "/proc/mounts");

    URemovableDrives() = delete;
};
