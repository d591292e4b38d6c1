#pragma once

#include "UToolBar.h"
#include "ZufGuiExport.h"

// The tool bar of system functions on the main screen: a click on its
// control button toggles the board of hidden buttons.
class ZUF_GUI_EXPORT USysToolBar : public UToolBar
{
public:
    USysToolBar(UObject* parent, int id, short x, short y, short width, short height, short btnWidth,
                short btnHeight, short hMargin, short vMargin);
    ~USysToolBar() override;

    // The control button's click toggles the board; its other mails are
    // dropped; the other children's go to the tool bar.
    void HandleChildMessage(UChildMessage* mail) override;
};
