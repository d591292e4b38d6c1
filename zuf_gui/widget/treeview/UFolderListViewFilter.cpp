/*
 * Accepts an entry with the directory bit unless its short name and extension form a dot entry.
 */
#include "UFolderListViewFilter.h"

#include "UMediumFile.h"
#include "UPathTool.h"

bool UFolderListViewFilter::Accept(const FS_NODE_DATA& entry)
{
    return (entry.attributes & FS_ATTR_DIRECTORY) != 0 && !UPathTool::IsDot(entry.shortName, entry.extension) &&
           !UPathTool::IsDotDot(entry.shortName, entry.extension);
}
