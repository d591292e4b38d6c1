#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

// A list cell with a text and an on/off switch icon at its right end; a
// press flips the switch.
class ZUF_GUI_EXPORT UListCellSwitch : public UListCell
{
public:
    explicit UListCellSwitch(UListItem* item);
    ~UListCellSwitch() override;

    void MouseLBDown(short x, short y, short width, short height, UMessage* msg) override;
    // The text at the left, vertically centred in the row; the switch icon
    // right-aligned.
    void Paint(short x, short y, short width, UPainter* painter, unsigned fontColour, unsigned bkColour) override;

    bool IsSwitchOn() const { return m_bSwitchOn; }
    void SetSwitchOn(bool on) { m_bSwitchOn = on; }

private:
    bool m_bSwitchOn = false;
};
