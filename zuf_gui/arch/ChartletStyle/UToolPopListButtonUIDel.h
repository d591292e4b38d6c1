#pragma once

#include "UToolButtonUIDel.h"
#include "ZufGuiExport.h"

// Paints the buttons of pop-up list tool buttons: the picture starts at the
// configured x, whatever the widths.
class ZUF_GUI_EXPORT UToolPopListButtonUIDel : public UToolButtonUIDel
{
public:
    UToolPopListButtonUIDel() = default;
    UToolPopListButtonUIDel(const UToolPopListButtonUIDel&) = default;
    UToolPopListButtonUIDel& operator=(const UToolPopListButtonUIDel&) = default;
    ~UToolPopListButtonUIDel() override;

    // The layout key "ToolPopListButtonPicStartX", read on every call.
    int GetPicStartX(int buttonWidth, int pictureWidth) override;
};
