#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UAbstractItemView;
class UImage;
class UPainter;
class UScrollArea;

// The vertical column dividers of list and item views: the skin image
// "Dialog_ListView_LineBreak_V_Key" tiled at the right edge of each shown
// column. The image is fetched once per process.
class ZUF_GUI_EXPORT UColumnDividerPainter
{
public:
    // Nothing for count <= 0, without an image or an image without area.
    // With hiddenSource, the columns it hides get no divider and do not
    // move the following ones.
    static void Paint(UPainter* painter, UScrollArea* area, const UAbstractItemView* hiddenSource, int count,
                      const std::vector<int16_t>& widths);
    // Null when missing or without area.
    static const UImage* Image();

    UColumnDividerPainter() = delete;
};
