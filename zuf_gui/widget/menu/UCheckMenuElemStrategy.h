#pragma once

#include "ZufGuiExport.h"

// Decides how a menu element shows its checked state; the menus derive the
// concrete strategies. No data: copying copies nothing.
class ZUF_GUI_EXPORT UCheckMenuElemStrategy
{
public:
    UCheckMenuElemStrategy() = default;
    UCheckMenuElemStrategy(const UCheckMenuElemStrategy&) = default;
    UCheckMenuElemStrategy& operator=(const UCheckMenuElemStrategy&) = default;
    virtual ~UCheckMenuElemStrategy();
};
