#pragma once

#include "UDirFilter.h"
#include "ZufGuiExport.h"

// Folders other than "." and ".." (told apart by the short name and the
// extension).
class ZUF_GUI_EXPORT UFolderListViewFilter : public UDirFilter
{
public:
    bool Accept(const FS_NODE_DATA& entry) override;
};
