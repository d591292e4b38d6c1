#pragma once

#include "ULocale.h"
#include "UPanelCtrl.h"
#include "ZufGuiExport.h"

class UClickNodeT;
class UMultiEncoderResApplicant;
class UTime;
class UTimeEditText;

// A time of day edited in fields on a panel. `timeFormat` chooses the
// fields (0: a 24-hour clock, 1 to 4: 12-hour clocks; any other value is
// reported and taken as 0); `withButtons` adds the step buttons. The edit
// text and the buttons are placed relative to the panel's own origin.
//
// Until the user changes the time it follows the system clock while the
// shown time lies within half an hour of it. While focused it holds the
// multi-encoder, whose turns step the field that holds the caret. Mail to
// the parent: 0x1002012 when the user typed a change (lParam 0).
class ZUF_GUI_EXPORT UTimeEditCtrl : public UPanelCtrl
{
public:
    static constexpr int ID_TimeEdit = 32768;
    static constexpr int ID_UpButton = 32769;
    static constexpr int ID_DownButton = 32770;
    static constexpr char CLICKNODE_WIDTH = 38;
    static constexpr int OneDayMs = 86400000;
    static constexpr int TimeZoneMinDiffInMs = 1800000;
    static constexpr int MAIL_TIME_CHANGED = 0x1002012;
    static constexpr int MSG_SYSTEM_TIME = 0x100002C;
    static constexpr int MSG_TIME_FORMAT_CHANGED = 0x100005D;
    static constexpr int MSG_ENCODER_ROTATION = 0x100100D;

    UTimeEditCtrl(UObject* parent, int id, short x, short y, short width, short height,
                  int timeFormat = 0, bool withButtons = true);
    ~UTimeEditCtrl() override;

    int GetType() const override { return 69; }
    int GetTimeFormat() const;
    bool GetWithButtons() const { return mWithButtons; }
    UTimeEditText* GetTimeEditText() const { return m_pTimeEditText; }
    bool IsAdjustTime() const { return m_bAdjusted; }

    // -1 when the field is unreadable or out of range.
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    bool GetTime(short& hour, short& minute, short& second) const;
    bool GetTime(UTime& time) const;
    // Values outside 0-99 (hours outside 0-23 on a 12-hour dial) are
    // refused and reported.
    void SetHour(int hour);
    void SetMinute(int minute);
    void SetSecond(int second);
    void SetTime(const UTime& time);
    void SetTime(short hour, short minute, short second);
    void SetNow();

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void ReceiveFocus(int reason) override;
    void LoseFocus() override;
    using UPanelCtrl::SetCornerEnable;
    void SetCornerEnable(UCornerDirection direction, bool enable) override;

protected:
    // hour * 65536 + minute * 256 + second.
    void SetTime(int packed);
    void ChangeTimeFormat(ULocale::TIME_FORMAT format);
    void ModifyTime(int fieldIndex, short steps);
    void ModifyHour(short steps);
    void ModifyMinute(short steps);
    void ModifySecond(short steps);
    void ModifyAMPM(short steps);
    // kind 2 turns forward, 3 backward; others are ignored.
    void OnRotation(int kind, int steps);

private:
    UClickNodeT* CreateStepButton(int id, short x, short y, short width, short height, const char* direction);
    // Selects the whole text of a field, found by its index.
    void SelectField(int fieldIndex);

    UTimeEditText* m_pTimeEditText;
    bool m_bAdjusted;
    UMultiEncoderResApplicant* m_pEncoderApplicant;
    bool mWithButtons;
};
