#pragma once

#include "ULayoutDirection.h"
#include "UTouchpadScrollableCtrlBox.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UPanelCtrl;
class UTouchPadButton;

// The list of choices that opens next to a touch-panel control (the
// target): a column of touch-panel buttons (ids 0x8000 + i) in a scrollable
// box on the target's screen, below, above or beside the target. A tap
// chooses an entry; the box marks the next usable entry from it and mails
// the tapped index to its logical parent (0x100200A). Showing it publishes
// 0x10000CF, so that other open boxes close.
class ZUF_GUI_EXPORT UTouchPadDropDownBox : public UTouchpadScrollableCtrlBox
{
public:
    static constexpr int kFirstButtonId = 0x8000;
    static constexpr int MAIL_CHOSEN = 0x100200A;
    static constexpr int MAIL_GESTURE = 0x100103D;
    static constexpr int PUB_BOX_SHOWN = 0x10000CF;
    static constexpr int REQ_BOX_GOING = 0x10020B9;
    static constexpr int kButtonGap = 4;

    UTouchPadDropDownBox(UGraphObject* target, int size, ULayoutDirection direction);
    // Tells the logical parent first (0x10020B9), then frees the buttons and
    // the panel.
    ~UTouchPadDropDownBox() override;

    UTouchPadDropDownBox(const UTouchPadDropDownBox&) = delete;
    UTouchPadDropDownBox& operator=(const UTouchPadDropDownBox&) = delete;

    const char* GetClassName() const override { return "UTouchPadDropDownBox"; }
    // Places the box below, above or beside the target.
    virtual void Update(UGraphObject* target);
    // The box, the panel and every button take the width.
    void SetWidth(short width) override;
    void Show() override;
    // The logical parent, or the tree parent when none is set.
    UObject* GetLogicalparent() override;
    // The box, then each button.
    virtual void AddHandleObject(std::vector<UObject*>& objects);
    void HandleChildMessage(UChildMessage* mail) override;
    void OnTPGesture(UGestureInfo* info) override;

    // The next usable entry from the index (a negative index clears the
    // selection).
    void SetCurIndex(int index);
    int GetCurIndex() const { return m_nCurIndex; }
    void Increase();
    void Decrease();
    // Null (reported) outside the buttons.
    UTouchPadButton* GetButton(int index) const;
    int GetButtonCount() const { return static_cast<int>(m_Buttons.size()); }
    UPanelCtrl* GetContentPanel() const { return m_pContentPanel; }
    ULayoutDirection GetLayoutDirection() const { return m_eDirection; }
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }

    static int ButtonWidth();
    static int ButtonHeight();

private:
    bool Usable(int index) const;
    int NextUsable(int start) const;
    int PreviousUsable(int start) const;
    void Select(int index);

    UPanelCtrl* m_pContentPanel = nullptr;
    std::vector<UTouchPadButton*> m_Buttons;
    int32_t m_nCurIndex = -1;
    UObject* m_pLogicalParent = nullptr;
    ULayoutDirection m_eDirection;
};
