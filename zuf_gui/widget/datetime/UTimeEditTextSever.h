#pragma once

#include "ULocale.h"
#include "ZufGuiExport.h"

class UEditTextField;
class UTimeEditText;

// Builds the hour, minute, second and AM/PM fields of a time edit text in
// the order of a time format, writes times into them and reads them back.
// The fields belong to the edit text's field list; the server only points
// at them.
class ZUF_GUI_EXPORT UTimeEditTextSever
{
public:
    UTimeEditTextSever(UTimeEditText* owner, ULocale::TIME_FORMAT format);
    virtual ~UTimeEditTextSever();
    UTimeEditTextSever(const UTimeEditTextSever&) = delete;
    UTimeEditTextSever& operator=(const UTimeEditTextSever&) = delete;

    // Makes the fields of the format (an unknown one is reported and taken
    // as the 24-hour clock) and inserts them into the owner, whose field
    // list must be empty.
    void BuildFields(ULocale::TIME_FORMAT format);
    void DropFields();
    ULocale::TIME_FORMAT GetFormat() const { return m_eFormat; }
    bool IsTwelveHour() const { return m_eFormat != ULocale::T24HOURS_FORMAT; }

    // Hours 0-23 (on a 12-hour dial with AM or PM); minutes and seconds
    // 0-99, as two digits. A value the field cannot hold is refused
    // (reported); false then.
    bool WriteHour(int hour);
    bool WriteMinute(int minute);
    bool WriteSecond(int second);
    // The value, or -1 when unreadable or out of range.
    int ReadHour() const;
    int ReadMinute() const;
    int ReadSecond() const;
    // Hour, minute and second all in range.
    virtual bool IsValid() const;

    UEditTextField* GetHourField() const { return m_pHourField; }
    UEditTextField* GetMinuteField() const { return m_pMinuteField; }
    UEditTextField* GetSecondField() const { return m_pSecondField; }
    UEditTextField* GetAMPMField() const { return m_pAMPMfield; }

private:
    static bool WriteTwo(UEditTextField* field, int value);

    UTimeEditText* m_pOwner;
    ULocale::TIME_FORMAT m_eFormat;
    UEditTextField* m_pHourField;
    UEditTextField* m_pMinuteField;
    UEditTextField* m_pSecondField;
    UEditTextField* m_pAMPMfield;
};
