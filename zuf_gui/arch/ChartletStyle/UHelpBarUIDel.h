#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates and paints the help bar at the bottom of the screen: its banner
// picture, then the caption, which the help bar paints itself in its font
// colour.
class ZUF_GUI_EXPORT UHelpBarUIDel : public UWidgetUIDelegate
{
public:
    UHelpBarUIDel();
    ~UHelpBarUIDel() override;

    // A new UHelpBar whose paste image, in every state, is the picture of
    // the image-information key "Bottom_Banner_backgound_Key".
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
};
