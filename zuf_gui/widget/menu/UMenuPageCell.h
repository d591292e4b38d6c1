#pragma once

#include "UAbstractPageItem.h"
#include "ZufGuiExport.h"

class UImage;
class UMenuPagePanel;

// One touch cell of the page panel: go to the top (type 0), one page up
// (1), one page down (2) or to the bottom (3). Releasing the left button
// that went down on it mails the page command to the panel and writes the
// operation log line.
class ZUF_GUI_EXPORT UMenuPageCell : public UAbstractPageItem
{
public:
    // Height: the layout key "Menu_PageItem_Height"; the tip is the
    // translated name of the type.
    UMenuPageCell(UMenuPagePanel* panel, int id, UPageType type);
    ~UMenuPageCell() override;

    const char* GetClassName() const override { return "UMenuPageCell"; }
    void MouseLBUp(UMessage* msg) override;
    // The icon of GetIconName, for the page painter.
    const UImage* GetIcon() override;

    // "LCD_Menu_Icon_" + the type's part + the state's part ("Invalid",
    // "Float", "Normal_Press", else "Normal"); null (reported) for another
    // type. The text lives in one shared buffer until the next call.
    const char* GetIconName();
};
