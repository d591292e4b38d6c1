#pragma once

#include "UString.h"
#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints soft-menu cells: the menu font colour of the state, the skin image
// of the state on the first two menu levels and a level colour below, and
// no border. The delegates of the menu cell kinds derive from it.
class ZUF_GUI_EXPORT UMenuItemElemUIdel : public UWidgetUIDelegate
{
public:
    UMenuItemElemUIdel() = default;
    UMenuItemElemUIdel(const UMenuItemElemUIdel&) = default;
    UMenuItemElemUIdel& operator=(const UMenuItemElemUIdel&) = default;
    ~UMenuItemElemUIdel() override;

    // A layout colour per state; other states take the widget rule.
    unsigned GetFontColor(UWidget* target) override;
    using UWidgetUIDelegate::PaintBkGround;
    void PaintBkGround(UWidget* target) override;
    using UWidgetUIDelegate::PaintBorder;
    // Menu cells draw no border.
    void PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right) override;
    // The cell's paste image, or the skin image of its state.
    virtual UString GetBkIconName(UWidget* target);

    // The layout colour of a menu level (levels past the third take the
    // third's).
    unsigned GetBkGroundColorByLevel(int level);

protected:
    // The colour role every cell falls back to.
    unsigned MenuRoleBackground(UWidget* target);
};
