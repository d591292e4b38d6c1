#pragma once

#include "UDirFilter.h"
#include "ZufGuiExport.h"

// Files: entries that are neither folders nor volume labels. Hidden and
// system entries are accepted.
class ZUF_GUI_EXPORT UFileListViewFilter : public UDirFilter
{
public:
    bool Accept(const FS_NODE_DATA& entry) override;
};
