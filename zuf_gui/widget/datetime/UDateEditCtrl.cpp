/*
 * Joins a date text field, an optional calendar button and a pop-up calendar into one date editor.
 * Callers exchange Gregorian dates through the packed and UDate forms of SetDate and GetDate,
 * while the text field holds Persian numbers in Persian mode; ShowGregorian and ShownGregorian
 * convert between the two. A click on the button opens the calendar, whose mails come back here to
 * set the date and close it. Clock, format and modal dialog publications arrive in
 * HandleSyncMessage, and m_bModified keeps the clock from replacing a date the user has changed.
 */
#include "UDateEditCtrl.h"

#include "RudevUrudev.h"
#include "UButton.h"
#include "UCalendar.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UDate.h"
#include "UDateEditText.h"
#include "UDateTime.h"
#include "UException.h"
#include "UID.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "ULocaleProvider.h"
#include "UMessage.h"
#include "UStrConvertor.h"
#include "UTopmostLayer.h"
#include "UZufGuiConfigManager.h"

namespace
{
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetDate = 0x100108D;
constexpr int kSystemDateTimeWParam = 25;
constexpr int kMailButtonClicked = 0x1002004;
constexpr int kMailCalendarClose = 0x100200E;
constexpr int kMailCalendarConfirmed = 0x1002026;
constexpr int kReqButtonDown = 0x1002007;
constexpr int kReqFocusLost = 0x1002010;
constexpr int kEditMailQueue = 8;
constexpr int kWarnWidth = 25;
constexpr int kWarnHeight = 27;
constexpr UCornerDirection kAllCorners = MaxCornerDirectionNum;

int DateLayoutKey(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key, 0) : 0;
}

UString DateImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

int Pack(int year, int month, int day)
{
    // The year sits above the low 16 bits, the month in the second byte and the day in the lowest:
    // 2024, 3, 15 gives 132645647. Months count from 1 here, whereas the packed value of
    // UDate::JulianToPersian counts them from 0.
    return year * 65536 + month * 256 + day;
}

int PersianYearOf(int gregorianYear)
{
    // June 1 lies after the Persian new year in March, so the result is the Persian year that
    // begins in the given one: 2000 gives 1379. The division drops month and day.
    return UDate::JulianToPersian(UDate::GregorianToJulian(gregorianYear, 6, 1)) / 65536;
}
} // namespace

UDateEditCtrl::UDateEditCtrl(UObject* parent, int, short x, short y, short width, short height,
                             bool withCalendarButton, UCalendarType type)
    : UPanelCtrl(parent, UID::GetInstance()->GetNewGlobalID(), x, y, width, height),
      m_pDateEditText(nullptr),
      m_pCalendarBtn(nullptr),
      m_pCalendar(nullptr),
      m_nOwnId(GetId()),
      m_nCalendarMinYear(0),
      m_nCalendarMaxYear(0),
      m_nYearMaxVisibleItems(0),
      m_bTrackSysDate(false),
      m_bModified(false),
      m_eCalendarType(type),
      m_bPersian(UStrConvertor::m_sCalendarType == ULocale::PERSIAN_CALENDAR)
{
    // The id argument of the constructor is ignored in favour of a new global id. It is registered
    // because the calendar, which lives in another part of the widget tree, is later given it as
    // its parent id.
    UID::GetInstance()->RegisterID(m_nOwnId, this);
    const int thisYear = UDate(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetDate, 0, 0))).Year();
    // This range is for the calendar only: in 2024 it runs from 2015 to 2114, a hundred years,
    // until one of the SetYearsBound methods replaces it.
    m_nCalendarMinYear = thisYear - 9;
    m_nCalendarMaxYear = thisYear + 90;
    CreateChildMailQueue(kEditMailQueue);
    InitFocus();
    SetCanBeFocusTerminal(false);
    ULocale::SHORT_DATE_FORMAT format = UDateEditText::sDefaultFormat;
    ULocaleProvider::Instance()->GetShortDateFormat(format);

    const int buttonWidth = DateLayoutKey("DateEditText_CalendarBtn_Width");
    const int buttonHeight = DateLayoutKey("DateEditText_CalendarBtn_Height");
    // A width of 200 with a button of 30 and an interval of 5 leaves 165 for the text. Without a
    // layout file the keys read as 0 and the text takes the full width.
    const int editWidth =
        withCalendarButton ? width - buttonWidth - DateLayoutKey("DateEditText_CalendarBtn_Interval") : width;
    m_pDateEditText = new UDateEditText(this, EditTextId, 0, 0, static_cast<short>(editWidth), height, format);
    m_pDateEditText->SetPersian(m_bPersian);
    m_pDateEditText->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    m_pDateEditText->SetBorderStyle(3, 1);
    m_pDateEditText->CreateValidWarnBtn(
        static_cast<short>(editWidth - (DateLayoutKey("DateEditText_RightMargin") - kWarnWidth) / 2 - 29),
        static_cast<short>((height - kWarnHeight) / 2), kWarnWidth, kWarnHeight);

    // The button stays null when it is not wanted, when there is no dialog factory or when the
    // factory returns none; the editor then works by its text field alone.
    UCtrlAbstractFactory* factory = withCalendarButton ? RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog) : nullptr;
    if (factory != nullptr)
    {
        m_pCalendarBtn = factory->CreateButton(this, DlgId_Calendar, static_cast<short>(width - buttonWidth),
                                               static_cast<short>(height - buttonHeight),
                                               static_cast<short>(buttonWidth), static_cast<short>(buttonHeight));
    }
    if (m_pCalendarBtn != nullptr)
    {
        const UString normal = DateImageName("Dialog_Calendar_Icon_Normal_Key");
        const UImage* icon = normal.IsEmpty() ? nullptr : UIconLib::Instance()->LoadIcon(normal, true);
        // The normal icon decides for all four: without it none is added, and its width sets their
        // common left offset. A button of 30 and an icon of 16 give 7.
        if (icon != nullptr)
        {
            const short left = static_cast<short>((buttonWidth - icon->Width()) / 2);
            const struct
            {
                const char* key;
                UWidgetState state;
            } icons[] = {{"Dialog_Calendar_Icon_Normal_Key", STATE_MAX},
                         {"Dialog_Calendar_Icon_Activated_Key", STATE_ACTIVE},
                         {"Dialog_Calendar_Icon_Invalid_Key", STATE_DISABLE},
                         {"Dialog_Calendar_Icon_Float_Key", STATE_FLOAT}};
            for (const auto& i : icons)
                m_pCalendarBtn->AddIconByPos(DateImageName(i.key).CStr(), left, 0, 0u, i.state);
        }
        m_pCalendarBtn->SetBorderStyle(0, 1);
        m_pCalendarBtn->SetTransparentToParent(true);
        m_pCalendarBtn->SetForcePaintBackGround(false);
        m_pDateEditText->AddFollowDisplayWidget(m_pCalendarBtn);
        // The button never holds the focus itself; HandleChildRequest gives it to the text field
        // when the button is pressed.
        m_pCalendarBtn->SetFocusEnable(false);
        m_pCalendarBtn->SetClipImgName("RectGenerator_Pic");
    }
    SetCornerEnable(kAllCorners, false);
    SetBorderStyle(0, 1);
    SubscribeMessage(MSG_DATE_FORMAT_CHANGED);
    SubscribeMessage(MSG_SYSTEM_TIME);
    SubscribeMessage(MSG_MODAL_DIALOG);
}

UDateEditCtrl::~UDateEditCtrl()
{
    // The calendar's parent is the topmost layer, not this control, so it has to be deleted here.
    CloseCalendar();
    delete m_pDateEditText;
    m_pDateEditText = nullptr;
    UnSubscribeMessage(MSG_DATE_FORMAT_CHANGED);
    UnSubscribeMessage(MSG_SYSTEM_TIME);
    UnSubscribeMessage(MSG_MODAL_DIALOG);
}

void UDateEditCtrl::ShowGregorian(int julian)
{
    if (m_pDateEditText == nullptr)
        return;
    int year = 0;
    int month = 0;
    int day = 0;
    if (m_bPersian)
    {
        // The packed Persian month counts from 0, hence the 1 added below. 20 March 2024 is packed
        // as year 1403, month 0, day 1 and shown as 1403, 1, 1.
        const int packed = UDate::JulianToPersian(julian);
        year = packed / 65536;
        month = (packed / 256) % 256 + 1;
        day = packed % 256;
    }
    else
    {
        UDate::JulianToGregorian(julian, year, month, day);
    }
    m_pDateEditText->SetDate(static_cast<short>(year), static_cast<short>(month), static_cast<short>(day));
}

void UDateEditCtrl::SetDate(const UDate& date)
{
    ShowGregorian(date.GetJulian());
}

void UDateEditCtrl::SetDate(int packed)
{
    // Zero and negative values stand for no date and empty the field.
    if (packed <= 0)
    {
        ClearEditTextCaption();
        return;
    }
    ShowGregorian(UDate::GregorianToJulian(packed / 65536, (packed / 256) % 256, packed % 256));
}

// Passes the numbers to the field without conversion, unlike the other two forms: in Persian mode
// they must already be a Persian year, a month from 1 and a day.
void UDateEditCtrl::SetDate(int year, int month, int day)
{
    ZUF_ASSERT(m_pDateEditText);
    if (m_pDateEditText != nullptr)
        m_pDateEditText->SetDate(static_cast<short>(year), static_cast<short>(month), static_cast<short>(day));
}

void UDateEditCtrl::ShownGregorian(int& year, int& month, int& day) const
{
    // A negative part means a missing date. The field may also hand back a date with only some
    // parts negative, which is returned as it is, so callers test all three.
    year = month = day = -1;
    ZUF_ASSERT(m_pDateEditText);
    if (m_pDateEditText == nullptr)
        return;
    m_pDateEditText->GetDate(year, month, day);
    if (!m_bPersian || year < 0 || month < 0 || day < 0)
        return;
    // A day beyond its Persian month would convert into the next month
    // without notice: such a date reads as missing.
    if (month < 1 || month > 12 || day < 1 || day > UCalendar::PersianMonthDays(year, month - 1))
    {
        year = month = day = -1;
        return;
    }
    // Undoes ShowGregorian, with the month counted from 0 again: 1403, 1, 1 becomes 2024, 3, 20.
    UDate::JulianToGregorian(UDate::PersianToJulian(year, month - 1, day), year, month, day);
}

bool UDateEditCtrl::GetDate(int& packed) const
{
    int year = 0;
    int month = 0;
    int day = 0;
    ShownGregorian(year, month, day);
    // Complete but impossible dates, such as 30 February, fail here too. On failure the caller's
    // value is left untouched.
    if (year < 0 || month < 0 || day < 0 || !UDate::IsValid(year, month, day))
        return false;
    packed = Pack(year, month, day);
    return true;
}

bool UDateEditCtrl::GetDate(UDate& date) const
{
    int packed = 0;
    if (!GetDate(packed))
        return false;
    date.SetDate(packed / 65536, (packed / 256) % 256, packed % 256);
    return true;
}

int UDateEditCtrl::GetToday()
{
    const UDate today(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetDate, 0, 0)));
    return Pack(today.Year(), today.Month(), today.Day());
}

void UDateEditCtrl::ResetToToday()
{
    SetDate(GetToday());
}

bool UDateEditCtrl::IsEmpty() const
{
    return m_pDateEditText == nullptr || m_pDateEditText->IsEmpty();
}

void UDateEditCtrl::ClearEditTextCaption()
{
    if (m_pDateEditText != nullptr)
        m_pDateEditText->Clear();
}

void UDateEditCtrl::SetSelectingAll(bool selected)
{
    if (m_pDateEditText != nullptr)
        m_pDateEditText->SetAllSelected(selected);
}

void UDateEditCtrl::SetDateFormat(ULocale::SHORT_DATE_FORMAT format)
{
    if (format < ULocale::YEAR_AHEAD_FORMAT || format > ULocale::YEAR_AHEAD_SIMPLE_FORMAT)
        format = ULocale::YEAR_AHEAD_FORMAT;
    if (m_pDateEditText != nullptr)
        m_pDateEditText->SetFormat(format);
}

void UDateEditCtrl::SetPersian(bool persian)
{
    // Year bounds already given to the text field are not converted again, so the mode has to be
    // set before SetYearsBound.
    m_bPersian = persian;
    if (m_pDateEditText != nullptr)
        m_pDateEditText->SetPersian(persian);
}

void UDateEditCtrl::SetYearsBound(int begin, int end)
{
    const int year_begin = begin;
    const int year_end = end;
    ZUF_ASSERT(year_begin>0 && year_end>=year_begin);
    // The calendar's range stays Gregorian in both modes; only the copies passed to the text field
    // are turned into Persian years.
    m_nCalendarMinYear = begin;
    m_nCalendarMaxYear = end;
    if (m_bPersian)
    {
        begin = PersianYearOf(begin);
        end = PersianYearOf(end);
    }
    if (m_pDateEditText != nullptr)
        m_pDateEditText->SetYearBound(begin, end);
}

void UDateEditCtrl::SetYearsBoundForCalendar(int begin, int end)
{
    const int year_begin = begin;
    const int year_end = end;
    // The range must span at least two years here, while SetYearsBound also accepts a single one.
    // The text field keeps its bound, and an open calendar keeps its range, which it receives on
    // creation.
    ZUF_ASSERT(year_begin>0 && year_end>year_begin);
    m_nCalendarMinYear = begin;
    m_nCalendarMaxYear = end;
}

void UDateEditCtrl::CloseCalendar()
{
    // Deleting null does nothing, so this may be called with no calendar open. Clearing the
    // pointer is what lets later calls and the confirmation mail see that it is gone.
    delete m_pCalendar;
    m_pCalendar = nullptr;
}

UAbstractCalendar* UDateEditCtrl::CreateCalendar(UObject* parent, int id, short x, short y)
{
    return new UCalendar(parent, id, x, y, m_nCalendarMinYear, m_nCalendarMaxYear, m_eCalendarType);
}

UPoint UDateEditCtrl::GetCalendarPosi()
{
    const URect& r = GetBoundRect();
    // The calendar starts 20 to the left of the editor's right edge, at its bottom: right 300 and
    // bottom 80 give (280, 80).
    return UPoint(static_cast<short>(r.Right() - 20), static_cast<short>(r.Bottom()));
}

void UDateEditCtrl::SetDefaultDate()
{
    ZUF_ASSERT(m_pCalendar);
    if (m_pCalendar == nullptr)
        return;
    const int today = GetToday();
    m_pCalendar->SetDate(today / 65536, (today / 256) % 256, today % 256);
}

void UDateEditCtrl::SetDateFromCalendar()
{
    const UPoint posi = GetCalendarPosi();
    // An earlier calendar goes first, because m_pCalendar is the only pointer through which it
    // gets deleted.
    CloseCalendar();
    m_pCalendar = CreateCalendar(RudevUrudev::GetTopmostLayer(), -1, posi.GetX(), posi.GetY());
    if (m_pCalendar == nullptr)
        return;
    if (m_eCalendarType == CALENDAR_LMP)
    {
        UPoint at;
        m_pCalendar->GetRelativePosi(at);
        // This type is shifted left by the layout's arrow distance and keeps the vertical position
        // it has after creation.
        m_pCalendar->SetPosi(
            static_cast<short>(posi.GetX() - DateLayoutKey("DateEditCtrl_Calendar_LMP_Arrow_Distance")), at.GetY());
    }
    else if (m_eCalendarType != CALENDAR_DOB)
    {
        ZUF_ASSERT(false);
    }
    // 0 means that no count was set, and the calendar keeps its own.
    if (m_nYearMaxVisibleItems != 0)
        m_pCalendar->SetYearMaxVisibleItemsCount(m_nYearMaxVisibleItems);
    m_pCalendar->SetPersian(m_bPersian);
    m_pCalendar->SetCornerEnable(kAllCorners, true);
    m_pCalendar->SetCornerSpec(10, 10);
    // The calendar sits in the topmost layer but has to report to this editor, so its parent id is
    // redirected here.
    m_pCalendar->SetParentID(m_nOwnId);
    int year = 0;
    int month = 0;
    int day = 0;
    ShownGregorian(year, month, day);
    // The calendar is given Gregorian parts even in Persian mode. If the text holds no valid date,
    // it opens on today.
    if (year >= 0 && month >= 0 && day >= 0 && UDate::IsValid(year, month, day))
        m_pCalendar->SetDate(year, month, day);
    else
        SetDefaultDate();
    m_pCalendar->Show();
}

void UDateEditCtrl::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr)
        return;
    switch (mail->Message)
    {
    case kMailButtonClicked:
        if (mail->ChildId == DlgId_Calendar)
        {
            SetDateFromCalendar();
            return;
        }
        break;
    case kMailCalendarClose:
        CloseCalendar();
        return;
    case kMailCalendarConfirmed:
        if (m_pCalendar != nullptr)
        {
            // The date has to be read before CloseCalendar deletes the calendar. The parent is
            // mailed last, so it finds the new date in place and the calendar closed. A
            // confirmation that arrives with no calendar open is dropped.
            SetDate(Pack(m_pCalendar->Year(), m_pCalendar->Month(), m_pCalendar->Day()));
            m_bModified = true;
            if (m_pDateEditText != nullptr)
            {
                m_pDateEditText->RequestFocus();
                m_pDateEditText->SetAllSelected(false);
            }
            CloseCalendar();
            MailToParent(MAIL_DATE_CHANGED, 0, 0);
        }
        return;
    case MAIL_DATE_CHANGED:
        // A change reported by the text field counts as the user's own, so the clock stops
        // updating the date.
        m_bModified = true;
        MailToParent(MAIL_DATE_CHANGED, 0, 0);
        return;
    case MAIL_FOCUS_GAINED:
        MailToParent(MAIL_FOCUS_GAINED, 0, 0);
        return;
    case MAIL_FOCUS_LOST:
        MailToParent(MAIL_FOCUS_LOST, 0, 0);
        return;
    default:
        break;
    }
    UPanelCtrl::HandleChildMessage(mail);
}

void UDateEditCtrl::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    // A press only moves the focus to the text field and selects its content; the calendar opens
    // on the button's click mail.
    if (request->Message == kReqButtonDown && request->ChildId == DlgId_Calendar)
    {
        if (m_pDateEditText != nullptr)
        {
            m_pDateEditText->RequestFocus();
            m_pDateEditText->SetAllSelected(true);
        }
        return;
    }
    // While tracking, this loss of focus puts today's date back in place of what was entered.
    // Clearing m_bModified lets the clock's publications update the field again. The request still
    // goes on to the base class.
    if (request->Message == kReqFocusLost && request->LParam == 0 && m_bTrackSysDate)
    {
        ResetToToday();
        SetSelectingAll(false);
        m_bModified = false;
    }
    UPanelCtrl::HandleChildRequest(request);
}

void UDateEditCtrl::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_SYSTEM_TIME:
        // The clock may write only while tracking is on and the date is unmodified.
        if (msg->WParam == kSystemDateTimeWParam && m_bTrackSysDate && !m_bModified && msg->LParam != 0)
        {
            const auto* now = reinterpret_cast<const UDateTime*>(msg->LParam);
            UDate shown;
            // An unreadable text is compared as a default UDate. The field is rewritten only when
            // the dates differ, so publications within the same day leave it alone.
            if (!GetDate(shown))
                shown = UDate();
            if (shown != now->Date())
                SetDate(now->Date());
        }
        return;
    case MSG_MODAL_DIALOG:
        // The calendar lies outside this control's own area, in the topmost layer, and would
        // otherwise stay open when a modal dialog appears.
        CloseCalendar();
        return;
    case MSG_DATE_FORMAT_CHANGED:
    {
        // The date is read under the old format and written back under the new one, since the same
        // digits mean different days: 03/04/2024 with the month ahead becomes 04/03/2024 with the
        // day ahead. A text without a valid date is not written back.
        UDate kept;
        const bool had = GetDate(kept);
        SetDateFormat(static_cast<ULocale::SHORT_DATE_FORMAT>(msg->LParam));
        if (had)
            SetDate(kept);
        return;
    }
    default:
        break;
    }
    UPanelCtrl::HandleSyncMessage(msg);
}
