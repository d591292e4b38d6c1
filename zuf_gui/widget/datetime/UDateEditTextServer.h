#pragma once

#include "ULocale.h"
#include "ZufGuiExport.h"

class UDateEditText;
class UEditTextField;

// Builds the year, month and day fields of a date edit text in the order of
// a short date format, writes dates into them and reads them back. The
// fields belong to the edit text's field list; the server only points at
// them.
class ZUF_GUI_EXPORT UDateEditTextServer
{
public:
    UDateEditTextServer(UDateEditText* owner, ULocale::SHORT_DATE_FORMAT format, int minYear, int maxYear);
    virtual ~UDateEditTextServer();
    UDateEditTextServer(const UDateEditTextServer&) = delete;
    UDateEditTextServer& operator=(const UDateEditTextServer&) = delete;

    // Makes the five fields of the format and inserts them into the owner,
    // whose field list must be empty.
    void BuildFields(ULocale::SHORT_DATE_FORMAT format);
    // Forgets the fields (the owner frees them).
    void DropFields();
    // Keeps the bounds ordered and gives the year field a validator for them.
    void SetYearBound(int minYear, int maxYear);
    // Month and day outside 0-99 do not fit their two characters: the whole
    // date is refused (reported) and false returned.
    bool WriteDate(int year, int month, int day);
    // -1 for each part that is missing, unfilled or not a number.
    void ReadDate(int& year, int& month, int& day) const;
    // True when year, month and day all still show their masks.
    bool IsUnfilled() const;

    ULocale::SHORT_DATE_FORMAT GetFormat() const { return m_eFormat; }
    int GetMinYear() const { return m_nMinYear; }
    int GetMaxYear() const { return m_nMaxYear; }
    UEditTextField* GetYearField() const { return m_pYearField; }
    UEditTextField* GetMonthField() const { return m_pMonthField; }
    UEditTextField* GetDayField() const { return m_pDayField; }

private:
    void WriteYear(int year);
    int ReadYear() const;
    static int ReadTwoDigits(const UEditTextField* field);

    int m_nMinYear;
    int m_nMaxYear;
    ULocale::SHORT_DATE_FORMAT m_eFormat;
    UDateEditText* m_pOwner;
    UEditTextField* m_pYearField;
    UEditTextField* m_pMonthField;
    UEditTextField* m_pDayField;
    UEditTextField* m_pSeparator1;
    UEditTextField* m_pSeparator2;
};
