#pragma once

#include "UDirFilter.h"
#include "ZufGuiExport.h"

// Folders other than "." and ".." (told apart by the long name, so ".git"
// is a folder like any other) and files with a name that are no volume
// labels.
class ZUF_GUI_EXPORT UFolderTreeViewFilter : public UDirFilter
{
public:
    bool Accept(const FS_NODE_DATA& entry) override;
};
