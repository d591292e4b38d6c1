#pragma once

#include "UDialogTitle.h"
#include "ZufGuiExport.h"

// The MX skin's dialog title: painted by its delegate with an optional
// maker's logo, a second title and a bottom rule, over its parent.
class ZUF_GUI_EXPORT UMXDialogtTitle : public UDialogTitle
{
public:
    UMXDialogtTitle(UObject* parent, int id, short x, short y, short width, short height);
    ~UMXDialogtTitle() override;
};
