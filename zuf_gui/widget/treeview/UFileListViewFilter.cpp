/*
 * Accepts an entry when neither its directory bit nor its volume bit is set.
 */
#include "UFileListViewFilter.h"

#include "UMediumFile.h"

bool UFileListViewFilter::Accept(const FS_NODE_DATA& entry)
{
    return (entry.attributes & (FS_ATTR_DIRECTORY | FS_ATTR_VOLUME)) == 0;
}
