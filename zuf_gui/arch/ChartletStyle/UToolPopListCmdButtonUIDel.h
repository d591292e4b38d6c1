#pragma once

#include "UToolPopListButtonUIDel.h"
#include "ZufGuiExport.h"

// Paints the command buttons of pop-up list tool buttons, as the pop-up
// list buttons are painted.
class ZUF_GUI_EXPORT UToolPopListCmdButtonUIDel : public UToolPopListButtonUIDel
{
public:
    UToolPopListCmdButtonUIDel() = default;
    UToolPopListCmdButtonUIDel(const UToolPopListCmdButtonUIDel&) = default;
    UToolPopListCmdButtonUIDel& operator=(const UToolPopListCmdButtonUIDel&) = default;
    ~UToolPopListCmdButtonUIDel() override;
};
