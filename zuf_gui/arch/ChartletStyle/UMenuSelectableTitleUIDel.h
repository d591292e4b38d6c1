#pragma once

#include "UMenuItemElemUIdel.h"
#include "ZufGuiExport.h"

// Paints selectable menu titles: the title bar skin whatever the state, and
// the caption in the fixed title colour at the title indent.
class ZUF_GUI_EXPORT UMenuSelectableTitleUIDel : public UMenuItemElemUIdel
{
public:
    // The fixed colour of title captions.
    static constexpr unsigned TitleCaptionColor = 0x6893AD;

    UMenuSelectableTitleUIDel() = default;
    UMenuSelectableTitleUIDel(const UMenuSelectableTitleUIDel&) = default;
    UMenuSelectableTitleUIDel& operator=(const UMenuSelectableTitleUIDel&) = default;
    ~UMenuSelectableTitleUIDel() override;

    void PaintCaption(UWidget* target) override;
    // Always "MenuTitleBar".
    UString GetBkIconName(UWidget* target) override;

protected:
    // The caption at the title indent, in the given width; nothing for an
    // empty caption.
    void PaintTitleCaption(UWidget* target, bool staticWidth);
};
