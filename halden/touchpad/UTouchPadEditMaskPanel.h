#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

class UColorChangableWidget;

// The small panel the layout editor shows on the touch panel while a pop-up
// pages panel is edited: "Save" and "Cancel" mail the choice (0x10020B1,
// wParam 1 and 0) to its logical parent. It stands in the touch screen's
// top layer, which may free it first: a pop pages panel that is its logical
// parent is told then (the panel clears the link before it deletes it).
class HALDEN_EXPORT UTouchPadEditMaskPanel : public UWidget
{
public:
    enum : int
    {
        ID_SAVE = 0x1004001,
        ID_CANCEL = 0x1004002,
        MAIL_EDIT_CHOICE = 0x10020B1,
        MAIL_BUTTON_CLICKED_ID = 0x1002004,
    };
    static constexpr unsigned kBackground = 0xFF000000;

    UTouchPadEditMaskPanel(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadEditMaskPanel() override;

    void HandleChildMessage(UChildMessage* mail) override;
    UObject* GetLogicalparent() override { return m_pLogicalParent; }

    // --- operations the kinds override ---------------------------------------------------
    // The background at the right and the two buttons, from the layout keys.
    virtual void Init();

    void SetLogicalParent(UObject* parent) { m_pLogicalParent = parent; }
    UColorChangableWidget* GetBackground() const { return m_pBackground; }

private:
    UObject* m_pLogicalParent = nullptr;
    UColorChangableWidget* m_pBackground = nullptr;
};
