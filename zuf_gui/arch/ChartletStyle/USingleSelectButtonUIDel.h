#pragma once

#include "UButtonWithPtnUIDel.h"
#include "ZufGuiExport.h"

// Paints the segments of a select control: the highlighted segment's caption
// in a fixed highlight colour, the others in their pattern colour.
class ZUF_GUI_EXPORT USingleSelectButtonUIDel : public UButtonWithPtnUIDel
{
public:
    static constexpr unsigned kHighlightColour = 0xFF00FFFF;

    ~USingleSelectButtonUIDel() override;
    unsigned GetFontColor(UWidget* target) override;
};
