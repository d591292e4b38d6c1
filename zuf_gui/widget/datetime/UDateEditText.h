#pragma once

#include "UFormatEditText.h"
#include "ULocale.h"
#include "ZufGuiExport.h"

class UButtonWithPtn;
class UDateEditTextServer;

// The formatted edit text of a date: year, month and day fields with "/"
// between them, in the order of a short date format. It may carry a clear
// button (shown while focused and filled) and a warning mark (shown when
// the focus leaves an impossible date).
class ZUF_GUI_EXPORT UDateEditText : public UFormatEditText
{
public:
    static ULocale::SHORT_DATE_FORMAT sDefaultFormat;
    static constexpr int MAIL_TEXT_CHANGED = 0x1002012;

    // A format above 5 takes sDefaultFormat.
    UDateEditText(UObject* parent, int id, short x, short y, short width, short height,
                  ULocale::SHORT_DATE_FORMAT format);
    ~UDateEditText() override;

    // Writes the fields; month and day outside 0-99 are refused whole.
    void SetDate(short year, short month, short day);
    // -1 for each part that is missing.
    void GetDate(int& year, int& month, int& day) const;
    void Clear();
    // Year, month and day all unfilled.
    bool IsEmpty() const;
    // All three present, month 1-12 and the day within the month; in
    // Persian mode the months are the Persian ones (typed 1-12).
    bool IsValid() const override;
    void SetFormat(ULocale::SHORT_DATE_FORMAT format);
    ULocale::SHORT_DATE_FORMAT GetFormat() const;
    void SetYearBound(int minYear, int maxYear);
    int GetMinYear() const { return m_nMinYear; }
    int GetMaxYear() const { return m_nMaxYear; }
    void SetPersian(bool persian) { m_bPersian = persian; }
    bool IsPersian() const { return m_bPersian; }

    void CreateClearBtn(short x, short y, short width, short height);
    void CreateValidWarnBtn(short x, short y, short width, short height);
    void DeleteClearBtn();
    void DeleteValidWarnBtn();
    UButtonWithPtn* GetClearBtn() const { return m_pClearBtn; }
    UButtonWithPtn* GetValidWarnBtn() const { return m_pValidWarnBtn; }
    UDateEditTextServer* GetServer() const { return m_pServer; }

    void HandleChildMessage(UChildMessage* mail) override;
    void ReceiveFocus(int reason) override;
    void LoseFocus() override;

private:
    UButtonWithPtn* MakeButton(short x, short y, short width, short height);
    void ShowButton(UButtonWithPtn* button, bool show);

    UButtonWithPtn* m_pClearBtn;
    UButtonWithPtn* m_pValidWarnBtn;
    UDateEditTextServer* m_pServer;
    int m_nMinYear;
    int m_nMaxYear;
    bool m_bPersian;
};
