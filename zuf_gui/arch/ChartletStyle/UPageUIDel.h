#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints the pages of paged containers: the background colour (never a
// paste image) and, for a page with a border, rings of the system colour
// "PAGE_FRAME_COLOR" as thick as the border.
class ZUF_GUI_EXPORT UPageUIDel : public UWidgetUIDelegate
{
public:
    UPageUIDel();
    ~UPageUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
