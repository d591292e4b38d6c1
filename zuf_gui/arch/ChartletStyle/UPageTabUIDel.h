#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

class UPageTab;

// Paints the tabs of paged containers. Vertical tabs (orientation mode 2)
// take a skin picture per state and a state icon; other tabs paint the
// widget background. Captions are written only for tabs at position 1.
class ZUF_GUI_EXPORT UPageTabUIDel : public UWidgetUIDelegate
{
public:
    UPageTabUIDel();
    ~UPageTabUIDel() override;

    void PaintEvent(UGraphObject* target) override;
    // The visible caption at the tab's text position, cut to its user
    // area; the tab learns whether it fitted. An active horizontal tab
    // outside full screen writes in 0x0000FFFF.
    void PaintCaption(UWidget* target) override;
    virtual void PaintPageTabBackground(UPageTab* tab);
    // The icon of a vertical tab: its icon name with the state's suffix,
    // or else its icon picture.
    virtual void PaintIcon(UPageTab* tab);

protected:
    // A dotted rounded frame of the caption's size, centred in the tab.
    void PaintPageTabFocus(UPageTab* tab);
};
