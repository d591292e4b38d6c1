#pragma once

#include "UCSVLineContent.h"
#include "ZufGuiExport.h"

class UCascadingMenuData;

// Decides which lines of a menu-spec script make it into a generated menu.
// The host derives filters.
class ZUF_GUI_EXPORT UMenuSpecFilter
{
public:
    UMenuSpecFilter() = default;
    UMenuSpecFilter(const UMenuSpecFilter&) = default;
    UMenuSpecFilter& operator=(const UMenuSpecFilter&) = default;
    virtual ~UMenuSpecFilter();

    // True keeps the line's entry in the menu being built; the sections name
    // the meaning of the line's columns.
    virtual bool Accept(UCascadingMenuData* menu, const UCSVSection* sections, const UCSVLineContent* line,
                        int count) = 0;
};
