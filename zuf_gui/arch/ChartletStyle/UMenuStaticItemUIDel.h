#pragma once

#include "UMenuSelectableTitleUIDel.h"
#include "ZufGuiExport.h"

// Paints static menu cells as titles, the caption running to the end of the
// user area.
class ZUF_GUI_EXPORT UMenuStaticItemUIDel : public UMenuSelectableTitleUIDel
{
public:
    UMenuStaticItemUIDel() = default;
    UMenuStaticItemUIDel(const UMenuStaticItemUIDel&) = default;
    UMenuStaticItemUIDel& operator=(const UMenuStaticItemUIDel&) = default;
    ~UMenuStaticItemUIDel() override;

    void PaintCaption(UWidget* target) override;
};
