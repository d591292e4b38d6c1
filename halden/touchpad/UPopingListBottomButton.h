#pragma once

#include "HaldenExport.h"
#include "UFontDescriptor.h"
#include "UInterrupt.h"
#include "UNewTouchPadBottomButton.h"

#include <cstdint>
#include <string>
#include <vector>

class UTouchPadBottomButtonPopUpList;

// The bottom-bar button of a parameter whose values form a short list:
// its caption is the function's name, under it in a smaller second font
// the text of the current value. A tap opens the list of all value texts
// above the button; a tapped row sets the parameter to its value through
// the UI queue and closes the list; a tap elsewhere on the same screen, a
// second tap on the button or five seconds without use close it. The
// button is its own close timer. Main task only.
class HALDEN_EXPORT UPopingListBottomButton : public UNewTouchPadBottomButton, public UInterrupt
{
public:
    enum : int
    {
        PUB_MOUSE_TAKEN = 0x1000060,
        MSG_POWER_OFF = 0x100004F,
        MSG_GESTURE = 0x100103D,
        MAIL_CHOSEN = 0x100200A,
        // The touch screen, whose own clicks close nothing.
        ID_TOUCH_SCREEN = 0x1001002,
    };
    static constexpr unsigned kCloseTime = 5000000;
    static constexpr short kCodeValues = 18;

    UPopingListBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UPopingListBottomButton() override;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    // Toggles the list, then the function button's press.
    void MouseLBDown(UMessage* msg) override;
    using UNewTouchPadBottomButton::GetWidgetState;
    // Activated (7) while the list is open.
    UWidgetState GetWidgetState() override;
    // The index of the notified value; a value not in the list keeps it.
    void OnUpdateCurrentData(UMessage* msg) override;
    // Five seconds after opening or the last drag: the list closes.
    void Response() override;

    // Reads the values at once and makes the list; nothing without a
    // function or a formatter.
    void Init(int funcId, UParamToStr* formatter);
    // The row whose text is the text (byte for byte) becomes current.
    void UpdateCurIndexByItem(const char* text);
    const char* GetSecondCaption() const { return m_strSecondCaption.c_str(); }
    // Centred across, 3 pixels above the bottom.
    UPoint GetSecondCaptionPosi();
    UFontDescriptor* GetSecondFont() { return &m_SecondFont; }

    // --- state, for the bar and its tests -------------------------------------------
    bool IsListOpen() const { return m_bOpen; }
    int GetCurIndex() const { return m_nCurIndex; }
    const std::vector<int32_t>& GetValues() const { return m_Values; }
    const std::vector<std::string>& GetValueTexts() const { return m_Texts; }
    UTouchPadBottomButtonPopUpList* GetList() const { return m_pList; }

private:
    void QueryListItem();
    void UpdateCaption();
    void OpenPopUplist();
    void ClosePopUplist();
    void OnAllMouseClickOperate(UMessage* msg);

    std::vector<int32_t> m_Values;
    std::vector<std::string> m_Texts;
    UTouchPadBottomButtonPopUpList* m_pList = nullptr;
    bool m_bOpen = false;
    int32_t m_nCurIndex = -1;
    std::string m_strSecondCaption;
    UFontDescriptor m_SecondFont;
    // The notice subscribed to (0: none), so that a second Init does not
    // double it.
    int32_t m_nSubscribedOut = 0;
};
