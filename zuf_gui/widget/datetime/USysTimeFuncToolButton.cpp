#include "USysTimeFuncToolButton.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UDateAndTimeModifyDialog.h"
#include "UException.h"
#include "ULocaleProvider.h"
#include "UMessage.h"
#include "UPainter.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// The locale the button starts from before it takes the system's.
constexpr auto kDefaultLanguage = static_cast<ULocale::LANGUAGE>(1);
constexpr auto kDefaultCountry = static_cast<ULocale::COUNTRY>(29);
// The caption sits this much lower than the widget's text position.
constexpr int kCaptionDrop = 2;

// The text of a date and time for a pattern.
UString Format(const UDateTime& value, const char* pattern)
{
    std::vector<char> out(std::strlen(pattern) + 128, '\0');
    value.ToString(pattern, out.data(), false);
    return UString(out.data());
}
} // namespace

USysTimeFuncToolButton::USysTimeFuncToolButton(UObject* parent, int id, short x, short y, short width, short height)
    : UFuncToolButton(parent, id, x, y, width, height), mLocale(kDefaultLanguage, kDefaultCountry)
{
    SetTransparentToParent(true);
    SetTextFont("SysTimeToolBtn");
    SubscribeMessage(MSG_SYSTEM_TIME);
    SubscribeMessage(MSG_LOCALE_CHANGED);
    ULocaleProvider* provider = ULocaleProvider::Instance();
    auto dateFormat = static_cast<ULocale::SHORT_DATE_FORMAT>(mShortDateFormat);
    provider->GetShortDateFormat(dateFormat);
    mShortDateFormat = dateFormat;
    auto timeFormat = static_cast<ULocale::TIME_FORMAT>(mTimeFormat);
    provider->GetTimeFormat(timeFormat);
    mTimeFormat = timeFormat;
    provider->GetCurrentLocale(mLocale);
    UpdateHourFormat();
}

USysTimeFuncToolButton::~USysTimeFuncToolButton() = default;

void USysTimeFuncToolButton::SetBeShowSecond(bool show)
{
    mShowSecond = show;
    UpdateHourFormat();
}

void USysTimeFuncToolButton::UpdateHourFormat()
{
    const char* pattern = nullptr;
    switch (mTimeFormat)
    {
    case ULocale::T24HOURS_FORMAT: pattern = mShowSecond ? "%H:%M:%S" : "%H:%M"; break;
    case ULocale::T12HOURS_FORMAT_AHEAD:
    case ULocale::T12HOURS_FORMAT_AHEAD_LOCALE: pattern = mShowSecond ? "%p %I:%M:%S" : "%p %I:%M"; break;
    case ULocale::T12HOURS_FORMAT_BEHIND:
    case ULocale::T12HOURS_FORMAT_BEHIND_LOCALE: pattern = mShowSecond ? "%I:%M:%S %p" : "%I:%M %p"; break;
    default: ZUF_ASSERT(false); break;
    }
    if (pattern != nullptr)
    {
        std::strncpy(mHourFormat, pattern, HourFormatSize - 1);
        mHourFormat[HourFormatSize - 1] = '\0';
    }
    RequestToParent(REQ_SIZE_CHANGED, 0, 0);
    UpdateTimeArea();
}

void USysTimeFuncToolButton::UpdateTimeArea()
{
    mTimeString = Format(mCurDateTime, mHourFormat);
    SetCaption(mTimeString);
}

void USysTimeFuncToolButton::UpdateDateTip()
{
    const char* pattern = "";
    switch (mShortDateFormat)
    {
    case ULocale::YEAR_AHEAD_FORMAT: pattern = "%Y-%m-%d"; break;
    case ULocale::MONTH_AHEAD_FORMAT: pattern = "%m-%d-%Y"; break;
    case ULocale::DAY_AHEAD_FORMAT: pattern = "%d-%m-%Y"; break;
    default: ZUF_ASSERT(false); break;
    }
    mDateString = Format(mCurDateTime, pattern);
    SetTip(mDateString.CStr());
}

void USysTimeFuncToolButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    switch (msg->Message)
    {
    case MSG_SYSTEM_TIME:
    {
        if (static_cast<unsigned char>(msg->WParam) != SYSTEM_TIME_PUBLICATION)
        {
            return;
        }
        const auto* cur_date_time = reinterpret_cast<const UDateTime*>(static_cast<intptr_t>(msg->LParam));
        ZUF_ASSERT(cur_date_time);
        if (cur_date_time == nullptr)
        {
            return;
        }
        if (!(cur_date_time->Date() == mCurDateTime.Date()))
        {
            mCurDateTime = UDateTime(cur_date_time->Date(), mCurDateTime.Time());
            UpdateDateTip();
        }
        if (!(cur_date_time->Time() == mCurDateTime.Time()))
        {
            mCurDateTime = UDateTime(mCurDateTime.Date(), cur_date_time->Time());
            UpdateTimeArea();
        }
        return;
    }
    case MSG_LOCALE_CHANGED:
        ULocaleProvider::Instance()->GetCurrentLocale(mLocale);
        return;
    case MSG_ENABLE:
        SetEnable(msg->WParam == 0);
        return;
    case MSG_FORMAT_CHANGED:
    {
        auto timeFormat = static_cast<ULocale::TIME_FORMAT>(mTimeFormat);
        ULocaleProvider::Instance()->GetTimeFormat(timeFormat);
        mTimeFormat = timeFormat;
        UpdateHourFormat();
        auto dateFormat = static_cast<ULocale::SHORT_DATE_FORMAT>(mShortDateFormat);
        ULocaleProvider::Instance()->GetShortDateFormat(dateFormat);
        mShortDateFormat = dateFormat;
        UpdateDateTip();
        return;
    }
    default:
        UFuncToolButton::HandleSyncMessage(msg);
        return;
    }
}

void USysTimeFuncToolButton::Paint(UPainter* painter)
{
    if (painter == nullptr)
    {
        return;
    }
    if (GetUIDelegate() != nullptr)
    {
        UFuncToolButton::Paint(painter);
        return;
    }
    UFontDescriptor* font = GetTextFont();
    if (GetVisibleCaption() == nullptr || font == nullptr)
    {
        return;
    }
    painter->SetFont(font);
    if (const UColorGroup* colours = RudevUrudev::GetSysColorGroup())
    {
        painter->SetPenColor(colours->GetSysColor("SYSTIMEFUNCTOOLBUTTON_FONT"));
    }
    const char* caption = GetCaption();
    const UString text(caption != nullptr ? caption : "");
    const UPoint at = GetTextPosi(text);
    const UPoint* origin = GetPosi();
    painter->WriteString(at.GetX() - origin->GetX(), at.GetY() - origin->GetY() + kCaptionDrop, GetWidth(), text);
}

void USysTimeFuncToolButton::MouseLBUp(UMessage* msg)
{
    if (!IsMouseLBPressed())
    {
        return;
    }
    UButton::MouseLBUp(msg);
    // Without a view creator the dialog cannot be laid out.
    ZUF_ASSERT_MSG(UDateAndTimeModifyDialog::m_pViewCreator, "no date and time dialog can be built");
    if (UDateAndTimeModifyDialog::m_pViewCreator == nullptr)
    {
        return;
    }
    UDateAndTimeModifyDialog dialog;
    dialog.DoModal();
}
