#pragma once

#include "HaldenExport.h"
#include "UNChoose1PopPanelWithTools.h"

#include <vector>

class UTouchPadButton;

// A simple add panel of numbered buttons on pages, at the edit mask
// panel's place on the touch panel: it reports the chosen index (0x100200A,
// -1 for "Cancel") to the control that opened it.
class HALDEN_EXPORT UTouchpadEditAddPanel : public UNChoose1PopPanelWithTools
{
public:
    enum : int
    {
        kType = 254,
        ID_CANCEL = 0x1004002,
        kItemIdBase = 0x8000,
        kNumberedIdBase = 0x8900,
        MAIL_CHOSEN = 0x100200A,
        MAIL_NUMBERED = 0x10020B6,
        MAIL_EDIT_CHOICE = 0x10020B1,
        MAIL_CANCEL = 0x10020B2,
    };

    UTouchpadEditAddPanel(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchpadEditAddPanel() override;

    const char* GetClassName() const override { return "UTouchpadEditAddPanel"; }
    int GetType() const override { return kType; }
    void Init(UGraphObject* owner, int count) override;
    void SetButton(int index, UTouchPadButton* button) override;
    void HandleChildMessage(UChildMessage* mail) override;

    // --- operations the kinds override, in this order ----------------------------
    virtual UTouchPadButton* GetButton(int index);
    virtual int GetPanelHeight();

    int GetButtonCount() const { return static_cast<int>(m_vButtons.size()); }

protected:
    std::vector<UTouchPadButton*> m_vButtons;

private:
    bool ValidIndex(int index) const;
};
