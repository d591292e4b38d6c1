#pragma once

#include "GaugeworkExport.h"
#include "UFuncTouchPadButton.h"

#include <array>
#include <cstdint>

class UGraphObject;
class USinglePtn;

// A button of a measurement touch page: it starts its measurement item
// through the function framework (the UI queue) and shows whether the item
// is measured (a tick), selected (the item in work) or disabled. An
// extended button stands for a study and opens a further level; it carries
// a small arrow in its corner. Selection, tick and enabled state follow the
// function framework's notifications. Main task only.
class GAUGEWORK_EXPORT UMeasCmdButton : public UFuncTouchPadButton
{
public:
    enum : int
    {
        kType = 196,
        // To the parent: a button was released (an expand group reacts).
        MAIL_RELEASED = 26675,
        // To the parent: select the item (lParam the measurement id).
        MAIL_SELECT_ITEM = 0x100340B,
        MSG_FUNC_STATE = 0x100000D,
        MSG_TICK = 0x1000016,
        MSG_RESTART = 0x10010DD,
        PUB_SELECTION = 0x1000017,
    };
    // The UI event value that starts an item.
    static constexpr int kUiStart = 2;
    // The function id of nothing.
    static constexpr int kNoFunc = -10;
    static constexpr int kTickId = -2;
    static constexpr int kStateCount = 18;

    UMeasCmdButton(UObject* parent, int x, int y, int width, int height, int funcId, bool extended, bool arrowWanted);
    ~UMeasCmdButton() override;
    UMeasCmdButton(const UMeasCmdButton&) = delete;
    UMeasCmdButton& operator=(const UMeasCmdButton&) = delete;

    // An extended, edited, selected button hands the current study on first.
    void RemoveFromParent() override;
    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }
    // Presses reach the button even while it is disabled or edited.
    bool CanReceiveMouseButton(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    // Ignored while edited or when the state is the same.
    void SetEnable(bool enable) override;

    // --- operations the kinds override, in this order ---------------------------
    virtual void InitBackground();
    virtual void SetExtendedIconColor(UWidgetState state);
    virtual void AddCombineIcon();

    // --- plain operations ----------------------------------------------------------
    void SetExtended(bool extended);
    bool IsExtended() const { return m_bExtended; }
    // Whether the item of the button's function shows the measured tick.
    bool HasCheckedLabel();
    // The measurement id in front of "-" of a button id; 0 for an empty text.
    static int GetMeasIdFromButtonId(const char* buttonId);
    void ShowSinglePtn();
    void HideSinglePtn();
    // Mails the select request for the study of the function; wParam -1
    // when it comes from a removal.
    void SetAsCurrStudyButton(int funcId, bool fromRemoval);

    UGraphObject* GetTick() const { return m_pTick; }
    USinglePtn* GetExtendedIcon() const { return m_pExtendedIcon; }
    unsigned GetIconColor(int state) const;

protected:
    // The measurement id of the button's function item; while edited and
    // without item, the one in its button id; -1 otherwise.
    int MeasIdOfButton();
    void CreateSinglePtn();
    void AddExtendedIcon();
    // Queues the function, which starts the item.
    static void StartFunction(int funcId);

private:
    bool m_bExtended;
    USinglePtn* m_pExtendedIcon = nullptr;
    bool m_bArrowWanted;
    UGraphObject* m_pTick = nullptr;
    std::array<unsigned, kStateCount> m_IconColors{};
};
