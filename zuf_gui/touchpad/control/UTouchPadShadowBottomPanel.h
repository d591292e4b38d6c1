#pragma once

#include "UWidget.h"

#include <map>

class UMultiButtonElem;
class UMultiButtonPackageSpec;
class UMultiButtonSpec;
class UTouchPadShadowBottomPanelAutoHideInterrupt;

// The shadow's soft-key panel: up to six soft keys in a row, sliding up
// from the bottom edge of the touch panel when a soft key is operated and
// down again a while later. One per process, made on first use in the
// second screen's shadow layer.
class ZUF_GUI_EXPORT UTouchPadShadowBottomPanel : public UWidget
{
public:
    enum : int
    {
        NumberPerPage = 6,
        // Soft keys stand at (slot * SlotWidth + SlotX, SlotY).
        SlotWidth = 160,
        SlotX = 10,
        SlotY = 20,
        SlideStep = 5,
        Id_SoftKeyRecorder = 0x100103A,
        Id_MultiButtonMng = 0x100103B,
        MSG_TICK = 0x1000002,
        MSG_SOFT_KEY_OPERATED = 0x1000077,
        MSG_HIDE_PANELS = 0x10000A5,
        MSG_IS_SOFT_KEY_EMPTY = 0x10010F7,
        MSG_SLOT_FILLED = 0x1001124,
        MSG_ALL_SLOTS_CLEARED = 0x1001125,
        MSG_SLOT_EMPTIED = 0x1001126,
        REQ_GESTURE = 0x100103D,
    };

    // The panel of the process; made on the first call while a second
    // screen stands (null before).
    static UTouchPadShadowBottomPanel* Instance();
    // The panel of the process when it exists; never makes one.
    static UTouchPadShadowBottomPanel* Existing() { return s_pInstance; }
    // Tests: deletes the panel of the process.
    static void ResetForTesting();

    ~UTouchPadShadowBottomPanel() override;
    UTouchPadShadowBottomPanel(const UTouchPadShadowBottomPanel&) = delete;
    UTouchPadShadowBottomPanel& operator=(const UTouchPadShadowBottomPanel&) = delete;

    const char* GetClassName() const override { return "UTouchPadShadowBottomPanel"; }
    int GetType() const override { return 105; }
    void HandleSubscribedMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;

    // Shows the soft keys of the specs in slots 0 to 5; a slot already
    // showing a spec's function keeps its button. More than six specs are
    // reported and the first six shown.
    void SetSoftKeys(const UMultiButtonPackageSpec& specs);
    // Empties every slot and hides the panel.
    void Clear();
    // Starts sliding into view (true) or out of it (false).
    void RequestSlide(bool show);

    // -1 for an empty slot.
    int GetSlotFuncId(int slot) const;
    UMultiButtonElem* GetSlotButton(int slot) const;
    bool IsHidden() const { return m_bHidden; }
    bool IsSliding() const { return m_bSliding; }
    UTouchPadShadowBottomPanelAutoHideInterrupt* GetAutoHideInterrupt() const { return m_pAutoHide; }

private:
    explicit UTouchPadShadowBottomPanel(UObject* layer);

    void EmptySlot(int slot);
    void FillSlot(int slot, UMultiButtonSpec* spec);
    void OnTick();
    void OnDrag(const UChildMessage* request);
    void ApplyLayout();
    void StopSliding();

    static UTouchPadShadowBottomPanel* s_pInstance;

    int m_nDragStartY = 0;
    bool m_bHidden = true;
    bool m_bSliding = false;
    short m_nScreenHeight = 0;
    std::map<int, int> m_SlotIds;
    std::map<int, UMultiButtonElem*> m_SlotButtons;
    UTouchPadShadowBottomPanelAutoHideInterrupt* m_pAutoHide;
};
