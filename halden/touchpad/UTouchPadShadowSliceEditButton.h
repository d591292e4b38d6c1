#pragma once

#include "HaldenExport.h"
#include "UTouchPadShadowSliceButton.h"

#include <cstdint>
#include <map>
#include <string>

class UTouchPadButton;

// The states of an editable slice button: 0 the corner icon hidden, 1
// standard, 2 pre (the corner deletes), 3 selected.
enum SLICE_BTN_STATE : int32_t
{
    SLICE_BTN_STATE_HIDDEN = 0,
    SLICE_BTN_STATE_STANDARD = 1,
    SLICE_BTN_STATE_PRE = 2,
    SLICE_BTN_STATE_SELECTED = 3,
};

// A slice button with a 20 x 20 corner icon; its owner moves it between
// its states and learns of taps on it and on its corner through 0x10020C0
// (lParam the button's spec, wParam the state).
class HALDEN_EXPORT UTouchPadShadowSliceEditButton : public UTouchPadShadowSliceButton
{
public:
    static constexpr int MAIL_SLICE_TAPPED = 0x10020C0;
    static constexpr int MAIL_CHILD_CLICKED = 0x1002004;

    UTouchPadShadowSliceEditButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowSliceEditButton() override;

    void HandleChildMessage(UChildMessage* mail) override;
    // Nothing in the pre state; else the owner is told.
    void MouseLBUp(UMessage* msg) override;
    using UTouchPadShadowSliceButton::SetPasteImgName;
    // The name for every state.
    void SetPasteImgName(const char* name) override;

    void SetCurrentState(SLICE_BTN_STATE state);
    SLICE_BTN_STATE GetCurrentState() const { return m_eState; }
    UTouchPadButton* GetCornerIcon() const { return m_pCorner; }

private:
    void TellOwner();

    SLICE_BTN_STATE m_eState = SLICE_BTN_STATE_STANDARD;
    UTouchPadButton* m_pCorner = nullptr; // a child
    std::map<int, std::string> m_CornerImages;
};
