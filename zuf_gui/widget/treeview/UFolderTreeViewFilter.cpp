/*
 * Accepts folders, except the two dot names compared exactly, and named files without the volume
 * bit.
 */
#include "UFolderTreeViewFilter.h"

#include "UMediumFile.h"

#include <cstring>

bool UFolderTreeViewFilter::Accept(const FS_NODE_DATA& entry)
{
    if ((entry.attributes & FS_ATTR_DIRECTORY) != 0)
        return std::strcmp(entry.name, ".") != 0 && std::strcmp(entry.name, "..") != 0;
    return (entry.attributes & FS_ATTR_VOLUME) == 0 && entry.name[0] != 0;
}
