#pragma once

#include "UMenuItemElemUIdel.h"
#include "ZufGuiExport.h"

// Paints parameter cells: the caption on the left and the value, as text
// or icon, right-aligned; when both do not fit, a short value keeps its
// width and two long ones share the room equally.
class ZUF_GUI_EXPORT UMenuParamItemUIDel : public UMenuItemElemUIdel
{
public:
    UMenuParamItemUIDel() = default;
    UMenuParamItemUIDel(const UMenuParamItemUIDel&) = default;
    UMenuParamItemUIDel& operator=(const UMenuParamItemUIDel&) = default;
    ~UMenuParamItemUIDel() override;

    void PaintCaption(UWidget* target) override;
    // Beside a title: the half-cell skin of the state.
    UString GetBkIconName(UWidget* target) override;

    // The widths of caption and value in a room of the given width.
    struct Widths
    {
        int title;
        int param;
    };
    static Widths FitWidths(int available, int titleWidth, int paramWidth);
};
