#pragma once

#include "UMenuItemElemUIdel.h"
#include "ZufGuiExport.h"

// Paints the cells of single-selection rows: the skin and the icon of the
// cell's base names with a state suffix; the caption only for cells without
// an icon.
class ZUF_GUI_EXPORT USingleSelectedMenuCellUIDel : public UMenuItemElemUIdel
{
public:
    USingleSelectedMenuCellUIDel() = default;
    USingleSelectedMenuCellUIDel(const USingleSelectedMenuCellUIDel&) = default;
    USingleSelectedMenuCellUIDel& operator=(const USingleSelectedMenuCellUIDel&) = default;
    ~USingleSelectedMenuCellUIDel() override;

    void PaintEvent(UGraphObject* target) override;
    using UMenuItemElemUIdel::PaintBkGround;
    void PaintBkGround(UWidget* target) override;
    // The icon centred (the icon library's error picture for a name it does
    // not hold); nothing, reported, when the library gives none.
    void PaintIcon(UWidget* target);

    // The name suffix of a paint state.
    static const char* StateSuffix(UWidgetState state);
};
