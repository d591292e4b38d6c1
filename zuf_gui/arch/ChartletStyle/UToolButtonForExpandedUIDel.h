#pragma once

#include "UToolButtonUIDel.h"
#include "ZufGuiExport.h"

// Paints the tool buttons of an expanded system tool bar: the caption is
// always one line, whatever the caption show mode.
class ZUF_GUI_EXPORT UToolButtonForExpandedUIDel : public UToolButtonUIDel
{
public:
    UToolButtonForExpandedUIDel() = default;
    UToolButtonForExpandedUIDel(const UToolButtonForExpandedUIDel&) = default;
    UToolButtonForExpandedUIDel& operator=(const UToolButtonForExpandedUIDel&) = default;
    ~UToolButtonForExpandedUIDel() override;

    void PaintCaption(UWidget* target) override;
};
