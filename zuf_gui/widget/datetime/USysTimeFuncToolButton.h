#pragma once

#include "UDateTime.h"
#include "UFuncToolButton.h"
#include "ULocale.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UPainter;

// The tool-bar button that shows the system time as its caption and the
// system date as its tip; a click opens the date-and-time dialog. It
// follows the system timer's publications and the locale's time and date
// formats, and asks its parent to lay out again (request 0x1002072)
// whenever its caption pattern changes.
class ZUF_GUI_EXPORT USysTimeFuncToolButton : public UFuncToolButton
{
public:
    static constexpr int MSG_SYSTEM_TIME = 0x100002C;
    static constexpr unsigned char SYSTEM_TIME_PUBLICATION = 25;
    static constexpr int MSG_LOCALE_CHANGED = 0x100005A;
    static constexpr int MSG_ENABLE = 0x1001022;
    static constexpr int MSG_FORMAT_CHANGED = 0x10010C4;
    static constexpr int REQ_SIZE_CHANGED = 0x1002072;
    // Room for the longest caption pattern, terminator included.
    static constexpr int HourFormatSize = 12;

    USysTimeFuncToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~USysTimeFuncToolButton() override;

    UString GetTimeString() const { return mTimeString; }
    UString GetDateString() const { return mDateString; }
    // Seconds in the caption or not; rebuilds the caption pattern.
    void SetBeShowSecond(bool show);
    bool IsShowSecond() const { return mShowSecond; }
    const char* GetHourFormat() const { return mHourFormat; }
    const UDateTime& GetCurDateTime() const { return mCurDateTime; }

    void HandleSyncMessage(UMessage* msg) override;
    // Without a UI delegate the caption is written in the skin's colour.
    void Paint(UPainter* painter) override;
    // A click on this button opens the date-and-time dialog modally; with
    // no view creator installed it is reported and opens nothing.
    void MouseLBUp(UMessage* msg) override;

protected:
    // The caption pattern for the time format; asks the parent to lay out
    // again and rebuilds the caption.
    void UpdateHourFormat();
    void UpdateTimeArea();
    void UpdateDateTip();

private:
    int32_t mTimeFormat = 0;
    int32_t mShortDateFormat = 0;
    char mHourFormat[HourFormatSize] = {};
    UDateTime mCurDateTime;
    ULocale mLocale;
    UString mTimeString;
    UString mDateString;
    bool mShowSecond = true;
};
