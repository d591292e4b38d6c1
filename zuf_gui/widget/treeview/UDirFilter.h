#pragma once

#include "ZufGuiExport.h"

struct FS_NODE_DATA;

// Decides which folder entries a directory model turns into rows.
class ZUF_GUI_EXPORT UDirFilter
{
public:
    virtual ~UDirFilter();
    virtual bool Accept(const FS_NODE_DATA& entry) = 0;
};
