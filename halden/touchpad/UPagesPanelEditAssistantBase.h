#pragma once

#include "HaldenExport.h"
#include "UAbstractPanelEditAssistant.h"

#include <cstdint>

class UPanelPageTurningTimer;
class UTouchPadEditMaskPanel;

// The edit assistant of a pages panel: while it edits, the system's masked
// functions rest; a drag that rests about a second at the panel's left or
// right edge, moving that way, turns a page, and one more every second.
class HALDEN_EXPORT UPagesPanelEditAssistantBase : public UAbstractPanelEditAssistant
{
public:
    enum : int
    {
        ID_GUI_CENTRE = 0x1000002,
        MSG_MASK_FUNCS = 0x100101C,
        MSG_RELINQUISH_MASK = 0x100101D,
        REQ_NEXT_PAGE = 0x10010E7,
        REQ_PREVIOUS_PAGE = 0x10010E8,
    };
    enum TurningZone : int32_t
    {
        NoZone = 0,
        RightZone = 1,
        LeftZone = 2,
    };

    UPagesPanelEditAssistantBase();
    ~UPagesPanelEditAssistantBase() override;

    void DragMove(UDragDropData* data, UPoint& point) override;

protected:
    void NotifyEditModeChange(bool enter) override;

public:
    // --- operations the kinds override, in this order ----------------------------
    virtual void SetCanTurnPage(bool can);
    virtual void DoTurningPage();
    // The mask panel with "Save" and "Cancel" on the touch panel's topmost
    // layer; the caller owns it.
    virtual UTouchPadEditMaskPanel* CreateEditMaskPanel(UObject* logicalParent);

    bool GetCanTurnPage() const { return m_bCanTurnPage; }
    int GetTurningZone() const { return m_nTurningZone; }
    UPanelPageTurningTimer* GetTurningTimer() const { return m_pTurningTimer; }

protected:
    int32_t m_nTurningZone = NoZone;
    UPanelPageTurningTimer* m_pTurningTimer;
    bool m_bCanTurnPage = false;
};
