#pragma once

#include "UToolBarUIDel.h"
#include "ZufGuiExport.h"

// Paints the expanded system tool bar: its panel image over the whole bar,
// expanded or not, or its background colour without that image.
class ZUF_GUI_EXPORT UExpandToolBarUIDel : public UToolBarUIDel
{
public:
    UExpandToolBarUIDel() = default;
    UExpandToolBarUIDel(const UExpandToolBarUIDel&) = default;
    UExpandToolBarUIDel& operator=(const UExpandToolBarUIDel&) = default;
    ~UExpandToolBarUIDel() override;

    using UToolBarUIDel::PaintBkGround;
    void PaintBkGround(UWidget* target) override;
};
