/*
 * Builds and runs the dialog that sets the system date and time. The constructor lets the
 * installed view creator make the widgets, centres the dialog and has Init fill the hints and
 * areas; only then is it marked built, and DoModal depends on that mark. OnOK reads both editors,
 * falls back on the system timer's values and sends the result to that timer before publishing the
 * old value.
 */
#include "UDateAndTimeModifyDialog.h"

#include "UButton.h"
#include "UDate.h"
#include "UDateEditCtrl.h"
#include "UDateTime.h"
#include "UException.h"
#include "ULabel.h"
#include "ULocaleProvider.h"
#include "UStrConvertor.h"
#include "UTime.h"
#include "UTimeEditCtrl.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <cstdint>

namespace
{
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetDate = 0x100108D;
constexpr int kMsgGetTime = 0x100108E;
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2100;

UDate SystemDate(UObject* asker)
{
    return UDate(static_cast<int>(asker->SendSyncMessage(kSysTimerId, kMsgGetDate, 0, 0)));
}

UTime SystemTime(UObject* asker)
{
    return UTime(static_cast<int>(asker->SendSyncMessage(kSysTimerId, kMsgGetTime, 0, 0)));
}
} // namespace

UDateAndTimeModifyDialog::ViewCreator UDateAndTimeModifyDialog::m_pViewCreator = nullptr;

UDateAndTimeModifyDialog::UDateAndTimeModifyDialog() : UBaseDialog(-1, 0, 0, 0, 0, nullptr, true)
{
    ZUF_ASSERT_MSG(m_pViewCreator, "the program installs the date and time dialog's view creator");
    if (m_pViewCreator == nullptr)
    {
        return;
    }
    // This must come first: the base was constructed with zero size, and the size, buttons, labels
    // and areas used below are what the creator leaves behind. A dialog 400 wide on a screen of
    // 1280 then lands at x = 440.
    m_pViewCreator(this);
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    SetPosi(static_cast<short>((layout->GetScreenWidth() - GetWidth()) / 2),
            static_cast<short>((layout->GetScreenHeight() - GetHeight()) / 2));
    if (m_pOKBtn != nullptr)
    {
        m_pOKBtn->ResetId(static_cast<int>(RTN_ID_OK));
    }
    if (m_pCancelBtn != nullptr)
    {
        m_pCancelBtn->ResetId(static_cast<int>(RTN_ID_CANCEL));
    }
    Init();
    m_bBuilt = true;
}

// The editors are children of the areas, which the widget tree frees.
UDateAndTimeModifyDialog::~UDateAndTimeModifyDialog() = default;

const char* UDateAndTimeModifyDialog::DateHint(int format)
{
    // The code is a plain int, so a value outside the enumeration still arrives here and gets an
    // empty hint.
    switch (format)
    {
    case ULocale::YEAR_AHEAD_FORMAT: return "( YYYY/MM/DD )";
    case ULocale::MONTH_AHEAD_FORMAT: return "( MM/DD/YYYY )";
    case ULocale::DAY_AHEAD_FORMAT: return "( DD/MM/YYYY )";
    case ULocale::YEAR_AHEAD_SIMPLE_FORMAT: return "( YY/MM/DD )";
    case ULocale::MONTH_AHEAD_SIMPLE_FORMAT: return "( MM/DD/YY )";
    case ULocale::DAY_AHEAD_SIMPLE_FORMAT: return "( DD/MM/YY )";
    default: return "";
    }
}

void UDateAndTimeModifyDialog::Init()
{
    // Both presets stand if the provider leaves the variables untouched.
    ULocale::SHORT_DATE_FORMAT dateFormat = ULocale::YEAR_AHEAD_FORMAT;
    ULocaleProvider::Instance()->GetShortDateFormat(dateFormat);
    ULocale::TIME_FORMAT timeFormat = ULocale::T24HOURS_FORMAT;
    ULocaleProvider::Instance()->GetTimeFormat(timeFormat);

    ZUF_ASSERT(m_pDateHint);
    if (m_pDateHint != nullptr)
    {
        m_pDateHint->SetCaption(DateHint(dateFormat));
    }
    ZUF_ASSERT(m_pTimeHint);
    if (m_pTimeHint != nullptr)
    {
        m_pTimeHint->SetCaption("( HH:MM:SS )");
    }
    ZUF_ASSERT(m_pDateArea);
    if (m_pDateArea != nullptr)
    {
        m_pDateEdit = new UDateEditCtrl(m_pDateArea, -1, 0, 0, m_pDateArea->GetWidth(), m_pDateArea->GetHeight(), true,
                                        CALENDAR_DOB);
        // Tracking lets the editor follow the system clock until its date is modified;
        // ResetToToday fills it at once instead of at the next publication.
        m_pDateEdit->TrackSysDate(true);
        m_pDateEdit->SetDateFormat(dateFormat);
        m_pDateEdit->ResetToToday();
        if (UStrConvertor::m_sCalendarType == ULocale::PERSIAN_CALENDAR)
        {
            m_pDateEdit->SetPersian(true);
        }
        // Set after the Persian mode, because the editor converts these Gregorian years for its
        // text field only in that mode; 2100 then becomes 1479.
        m_pDateEdit->SetYearsBound(kFirstYear, kLastYear);
        m_pDateEdit->RequestFocus();
        m_pDateEdit->Show();
    }
    ZUF_ASSERT(m_pTimeArea);
    if (m_pTimeArea != nullptr)
    {
        m_pTimeEdit = new UTimeEditCtrl(m_pTimeArea, -1, 0, 0, m_pTimeArea->GetWidth(), m_pTimeArea->GetHeight(),
                                        timeFormat, true);
        m_pTimeEdit->SetNow();
        m_pTimeEdit->Show();
    }
}

unsigned long UDateAndTimeModifyDialog::DoModal()
{
    if (!m_bBuilt)
    {
        return RTN_ID_CANCEL;
    }
    return UBaseDialog::DoModal();
}

void UDateAndTimeModifyDialog::OnOK()
{
    // Read before the clock is set, since afterwards the timer could no longer supply the replaced
    // value. Date and time fall back separately: an unreadable date with a time of 10:30 gives the
    // current date at 10:30.
    const UDateTime previous(SystemDate(this), SystemTime(this));
    UDate date;
    if (m_pDateEdit == nullptr || !m_pDateEdit->GetDate(date))
    {
        date = previous.Date();
    }
    UTime time;
    if (m_pTimeEdit == nullptr || !m_pTimeEdit->GetTime(time))
    {
        time = previous.Time();
    }
    const UDateTime chosen(date, time);
    // Both records are locals passed by address, so a receiver must copy what it needs before OnOK
    // returns.
    SendSyncMessage(kSysTimerId, MSG_SET_DATE_TIME, SET_DATE_TIME_REQUEST,
                    static_cast<long long>(reinterpret_cast<intptr_t>(&chosen)));
    PublishMessage(MSG_SET_DATE_TIME, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&previous)));
    UBaseDialog::OnOK();
}
