#include "UDateEditText.h"

#include "UButtonWithPtn.h"
#include "UCalendar.h"
#include "UChildMessage.h"
#include "UDate.h"
#include "UDateEditTextServer.h"
#include "UEditTextField.h"
#include "UException.h"
#include "UID.h"
#include "UImageInfoFileParser.h"
#include "UZufGuiConfigManager.h"

namespace
{
constexpr int kDateEditMailQueue = 8;
constexpr int kMaxFormat = ULocale::DAY_AHEAD_SIMPLE_FORMAT;
} // namespace

ULocale::SHORT_DATE_FORMAT UDateEditText::sDefaultFormat = ULocale::YEAR_AHEAD_FORMAT;

UDateEditText::UDateEditText(UObject* parent, int id, short x, short y, short width, short height,
                             ULocale::SHORT_DATE_FORMAT format)
    : UFormatEditText(parent, id, x, y, width, height),
      m_pClearBtn(nullptr),
      m_pValidWarnBtn(nullptr),
      m_pServer(nullptr),
      m_nMinYear(0),
      m_nMaxYear(9999),
      m_bPersian(false)
{
    CreateChildMailQueue(kDateEditMailQueue);
    if (format < 0 || format > kMaxFormat)
        format = sDefaultFormat;
    m_pServer = new UDateEditTextServer(this, format, m_nMinYear, m_nMaxYear);
    m_pServer->BuildFields(format);
}

UDateEditText::~UDateEditText()
{
    DeleteClearBtn();
    DeleteValidWarnBtn();
    delete m_pServer;
    m_pServer = nullptr;
}

ULocale::SHORT_DATE_FORMAT UDateEditText::GetFormat() const
{
    return m_pServer->GetFormat();
}

void UDateEditText::SetDate(short year, short month, short day)
{
    m_pServer->WriteDate(year, month, day);
    ShowButton(m_pClearBtn, !m_pServer->IsUnfilled());
    Repaint();
}

void UDateEditText::GetDate(int& year, int& month, int& day) const
{
    m_pServer->ReadDate(year, month, day);
}

void UDateEditText::Clear()
{
    for (int i = 0; i < GetFieldSize(); ++i)
    {
        UEditTextField* field = GetField(static_cast<short>(i));
        field->SetFieldText(field->GetMaskText());
    }
    ShowButton(m_pValidWarnBtn, false);
    MoveCaretToStarting();
    Repaint();
}

bool UDateEditText::IsEmpty() const
{
    return m_pServer->IsUnfilled();
}

bool UDateEditText::IsValid() const
{
    int year = 0;
    int month = 0;
    int day = 0;
    GetDate(year, month, day);
    if (year < 0 || month < 0 || day < 0)
        return false;
    ZUF_ASSERT(month>=1 && month<=12);
    if (month < 1 || month > 12 || day < 1)
        return false;
    // A Persian date is checked against the Persian months, not against the
    // Gregorian month of the same number.
    const int days = m_bPersian ? UCalendar::PersianMonthDays(year, month - 1) : UDate::GetMonthDays(year, month);
    if (days > 0)
        return day <= days;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && leap ? 29 : kDays[month - 1]);
}

void UDateEditText::SetFormat(ULocale::SHORT_DATE_FORMAT format)
{
    if (format < 0 || format > kMaxFormat)
        format = sDefaultFormat;
    ReleaseFieldList();
    m_pServer->DropFields();
    m_pServer->BuildFields(format);
    Repaint();
}

void UDateEditText::SetYearBound(int minYear, int maxYear)
{
    if (minYear == m_nMinYear && maxYear == m_nMaxYear)
        return;
    const int min_year = minYear;
    const int max_year = maxYear;
    ZUF_ASSERT(min_year>0 && min_year<max_year);
    m_nMinYear = minYear;
    m_nMaxYear = maxYear;
    m_pServer->SetYearBound(minYear, maxYear);
}

UButtonWithPtn* UDateEditText::MakeButton(short x, short y, short width, short height)
{
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    auto* button = new UButtonWithPtn(this, id, x, y, width, height);
    ids->RegisterID(id, button);
    button->SetFocusEnable(false);
    button->SetCanBeVisible(false);
    return button;
}

void UDateEditText::ShowButton(UButtonWithPtn* button, bool show)
{
    if (button == nullptr)
        return;
    if (show)
    {
        button->SetCanBeVisible(true);
        button->Show();
    }
    else
    {
        button->Hide();
        button->SetCanBeVisible(false);
    }
}

void UDateEditText::CreateClearBtn(short x, short y, short width, short height)
{
    DeleteClearBtn();
    m_pClearBtn = MakeButton(x, y, width, height);
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name = images != nullptr ? images->GetImageName("EditTextClear_Key") : UString();
    m_pClearBtn->SetPtnName(STATE_MAX, name.IsEmpty() ? nullptr : name.CStr());
}

void UDateEditText::CreateValidWarnBtn(short x, short y, short width, short height)
{
    DeleteValidWarnBtn();
    m_pValidWarnBtn = MakeButton(x, y, width, height);
    m_pValidWarnBtn->SetPtnName(STATE_MAX, "EditTextWarn");
    m_pValidWarnBtn->SetClipImgName("RectGenerator_Pic");
}

void UDateEditText::DeleteClearBtn()
{
    delete m_pClearBtn;
    m_pClearBtn = nullptr;
}

void UDateEditText::DeleteValidWarnBtn()
{
    delete m_pValidWarnBtn;
    m_pValidWarnBtn = nullptr;
}

void UDateEditText::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED && m_pClearBtn != nullptr)
    {
        Clear();
        ShowButton(m_pClearBtn, false);
        MailToParent(MAIL_TEXT_CHANGED, 0, 0);
        return;
    }
    UFormatEditText::HandleChildMessage(mail);
}

void UDateEditText::ReceiveFocus(int reason)
{
    UFormatEditText::ReceiveFocus(reason);
    ShowButton(m_pClearBtn, !m_pServer->IsUnfilled());
    ShowButton(m_pValidWarnBtn, false);
}

void UDateEditText::LoseFocus()
{
    UFormatEditText::LoseFocus();
    ShowButton(m_pClearBtn, false);
    if (IsEmpty() || IsValid())
    {
        SetAllSelected(false);
        return;
    }
    SetAllSelected(true);
    ShowButton(m_pValidWarnBtn, true);
}
