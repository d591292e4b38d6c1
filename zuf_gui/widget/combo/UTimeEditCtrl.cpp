#include "UTimeEditCtrl.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UCtrlAbstractFactory.h"
#include "UEditTextField.h"
#include "UException.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UMultiEncoderResApplicant.h"
#include "UTime.h"
#include "UTimeEditText.h"
#include "UTimeEditTextSever.h"
#include "UZufGuiConfigManager.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr int kTimeEditMailQueue = 32;
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetTime = 0x100108E;
constexpr int kMultiEncoderManagerId = 0x1000005;
constexpr int kReqButtonDown = 0x1002007;
constexpr int kReqFocusLost = 0x1002010;
constexpr int kRotateForward = 2;
constexpr int kRotateBackward = 3;
// The largest clock difference still taken as the same time of day the day
// before or after (a second of slack for the clock's whole seconds).
constexpr int kNearlyOneDayMs = UTimeEditCtrl::OneDayMs - 1001;

UString TimeEditImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

int TimeEditLayoutKey(const std::string& key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key.c_str(), 0) : 0;
}

// One single step of a value on a dial of `size` values from 0.
int StepOnDial(int value, int step, int size)
{
    return ((value + step) % size + size) % size;
}
} // namespace

UTimeEditCtrl::UTimeEditCtrl(UObject* parent, int id, short x, short y, short width, short height, int timeFormat,
                             bool withButtons)
    : UPanelCtrl(parent, id, x, y, width, height),
      m_pTimeEditText(nullptr),
      m_bAdjusted(false),
      m_pEncoderApplicant(nullptr),
      mWithButtons(withButtons)
{
    CreateChildMailQueue(kTimeEditMailQueue);
    InitFocus();
    m_pTimeEditText = new UTimeEditText(this, ID_TimeEdit, 0, 0, width, height,
                                        static_cast<ULocale::TIME_FORMAT>(timeFormat));
    ResetFocus(m_pTimeEditText, false, false);
    m_pTimeEditText->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    m_pTimeEditText->SetBorderStyle(3, 1);
    SetNow();
    if (withButtons)
    {
        const short buttonX = static_cast<short>(width - 40);
        const short buttonHeight = static_cast<short>(height / 2 - 2);
        CreateStepButton(ID_UpButton, buttonX, 2, CLICKNODE_WIDTH, buttonHeight, "Previous");
        CreateStepButton(ID_DownButton, buttonX, static_cast<short>(height / 2), CLICKNODE_WIDTH, buttonHeight,
                         "Next");
    }
    SubscribeMessage(MSG_SYSTEM_TIME);
    SubscribeMessage(MSG_TIME_FORMAT_CHANGED);
}

UTimeEditCtrl::~UTimeEditCtrl()
{
    UnSubscribeMessage(MSG_SYSTEM_TIME);
    UnSubscribeMessage(MSG_TIME_FORMAT_CHANGED);
    delete m_pEncoderApplicant;
    m_pEncoderApplicant = nullptr;
    delete m_pTimeEditText;
    m_pTimeEditText = nullptr;
}

UClickNodeT* UTimeEditCtrl::CreateStepButton(int id, short x, short y, short width, short height,
                                             const char* direction)
{
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    UClickNodeT* node = factory != nullptr ? factory->CreateClickNodeT(this, id, x, y, width, height) : nullptr;
    if (node == nullptr)
        return nullptr;
    const struct
    {
        const char* key;
        UWidgetState state;
    } pastes[] = {{"Dialog_Button_Normal_Key", STATE_MAX},   {"Dialog_Button_Normal_Press_Key", STATE_SINK},
                  {"Dialog_Button_Float_Key", STATE_FLOAT},  {"Dialog_Button_Active_Key", STATE_ACTIVE},
                  {"Dialog_Button_Invalid_Key", STATE_DISABLE}};
    for (const auto& p : pastes)
    {
        const UString name = TimeEditImageName(p.key);
        node->SetPasteImgName(name.IsEmpty() ? nullptr : name.CStr(), p.state);
    }
    const std::string prefix = std::string("Dialog_Icon_") + direction;
    const short left = static_cast<short>((width - TimeEditLayoutKey(prefix + "_Width")) / 2);
    const short top = static_cast<short>((height - TimeEditLayoutKey(prefix + "_Height")) / 2);
    const struct
    {
        const char* suffix;
        UWidgetState state;
    } icons[] = {{"_Normal_Key", STATE_NORMAL},
                 {"_Normal_Press_Key", STATE_SINK},
                 {"_Invalid_Key", STATE_DISABLE},
                 {"_Float_Key", STATE_FLOAT}};
    for (const auto& i : icons)
        node->AddIconByPos(TimeEditImageName((prefix + i.suffix).c_str()).CStr(), left, top, 0u, i.state);
    return node;
}

int UTimeEditCtrl::GetTimeFormat() const
{
    return m_pTimeEditText->GetServer()->GetFormat();
}

int UTimeEditCtrl::GetHour() const
{
    return m_pTimeEditText->GetServer()->ReadHour();
}

int UTimeEditCtrl::GetMinute() const
{
    return m_pTimeEditText->GetServer()->ReadMinute();
}

int UTimeEditCtrl::GetSecond() const
{
    return m_pTimeEditText->GetServer()->ReadSecond();
}

bool UTimeEditCtrl::GetTime(short& hour, short& minute, short& second) const
{
    hour = static_cast<short>(GetHour());
    minute = static_cast<short>(GetMinute());
    second = static_cast<short>(GetSecond());
    return hour >= 0 && minute >= 0 && second >= 0;
}

bool UTimeEditCtrl::GetTime(UTime& time) const
{
    short hour = 0;
    short minute = 0;
    short second = 0;
    if (!GetTime(hour, minute, second))
        return false;
    time = UTime(hour, minute, second, 0);
    return true;
}

void UTimeEditCtrl::SetHour(int hour)
{
    m_pTimeEditText->GetServer()->WriteHour(hour);
    m_pTimeEditText->Repaint();
}

void UTimeEditCtrl::SetMinute(int minute)
{
    m_pTimeEditText->GetServer()->WriteMinute(minute);
    m_pTimeEditText->Repaint();
}

void UTimeEditCtrl::SetSecond(int second)
{
    m_pTimeEditText->GetServer()->WriteSecond(second);
    m_pTimeEditText->Repaint();
}

void UTimeEditCtrl::SetTime(short hour, short minute, short second)
{
    UTimeEditTextSever* server = m_pTimeEditText->GetServer();
    server->WriteHour(hour);
    server->WriteMinute(minute);
    server->WriteSecond(second);
    m_pTimeEditText->Repaint();
}

void UTimeEditCtrl::SetTime(const UTime& time)
{
    SetTime(static_cast<short>(time.Hour()), static_cast<short>(time.Minute()), static_cast<short>(time.Second()));
}

void UTimeEditCtrl::SetTime(int packed)
{
    SetTime(static_cast<short>(packed / 65536), static_cast<short>((packed / 256) % 256),
            static_cast<short>(packed % 256));
}

void UTimeEditCtrl::SetNow()
{
    SetTime(UTime(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetTime, 0, 0))));
}

void UTimeEditCtrl::ChangeTimeFormat(ULocale::TIME_FORMAT format)
{
    const int hour = GetHour();
    const int minute = GetMinute();
    const int second = GetSecond();
    m_pTimeEditText->RebuildFields(format);
    SetTime(static_cast<short>(hour < 0 ? 0 : hour), static_cast<short>(minute < 0 ? 0 : minute),
            static_cast<short>(second < 0 ? 0 : second));
}

void UTimeEditCtrl::SelectField(int fieldIndex)
{
    if (UEditTextField* field = m_pTimeEditText->GetField(static_cast<short>(fieldIndex)))
        field->SetAllSelected(true);
    m_pTimeEditText->Repaint();
}

void UTimeEditCtrl::ModifyTime(int fieldIndex, short steps)
{
    if (fieldIndex < 0 || steps == 0)
        return;
    UTimeEditTextSever* server = m_pTimeEditText->GetServer();
    const UEditTextField* field = m_pTimeEditText->GetField(static_cast<short>(fieldIndex));
    if (field == nullptr)
        return;
    if (field == server->GetHourField())
        ModifyHour(steps);
    else if (field == server->GetMinuteField())
        ModifyMinute(steps);
    else if (field == server->GetSecondField())
        ModifySecond(steps);
    else if (field == server->GetAMPMField())
        ModifyAMPM(steps);
    else
        return;
    m_bAdjusted = true;
    SelectField(fieldIndex);
}

void UTimeEditCtrl::ModifyHour(short steps)
{
    const int step = steps > 0 ? 1 : -1;
    int hour = GetHour();
    for (int i = 0; i < std::abs(steps); ++i)
    {
        hour = StepOnDial(hour, step, 24);
        SetHour(hour);
    }
}

void UTimeEditCtrl::ModifyMinute(short steps)
{
    const int step = steps > 0 ? 1 : -1;
    int minute = GetMinute();
    for (int i = 0; i < std::abs(steps); ++i)
    {
        minute = StepOnDial(minute, step, 60);
        SetMinute(minute);
    }
}

void UTimeEditCtrl::ModifySecond(short steps)
{
    const int step = steps > 0 ? 1 : -1;
    int second = GetSecond();
    for (int i = 0; i < std::abs(steps); ++i)
    {
        second = StepOnDial(second, step, 60);
        SetSecond(second);
    }
}

void UTimeEditCtrl::ModifyAMPM(short steps)
{
    if (steps % 2 == 0)
        return;
    const int hour = GetHour();
    SetHour(StepOnDial(hour < 0 ? 0 : hour, 12, 24));
}

void UTimeEditCtrl::OnRotation(int kind, int steps)
{
    if (kind == kRotateForward)
        ModifyTime(m_pTimeEditText->GetCurFieldIndex(), static_cast<short>(steps));
    else if (kind == kRotateBackward)
        ModifyTime(m_pTimeEditText->GetCurFieldIndex(), static_cast<short>(-steps));
}

void UTimeEditCtrl::HandleMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_ENCODER_ROTATION)
    {
        OnRotation(msg->WParam, static_cast<int>(msg->LParam));
        return;
    }
    UPanelCtrl::HandleMessage(msg);
}

void UTimeEditCtrl::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_TIME_CHANGED)
    {
        m_bAdjusted = true;
        MailToParent(MAIL_TIME_CHANGED, 0, 0);
        return;
    }
    UPanelCtrl::HandleChildMessage(mail);
}

void UTimeEditCtrl::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    if (request->Message == kReqButtonDown && (request->ChildId == ID_UpButton || request->ChildId == ID_DownButton))
    {
        if (m_pTimeEditText->GetCurFieldIndex() < 0)
        {
            m_pTimeEditText->RequestFocus();
            m_pTimeEditText->SetCurFieldIndex(0);
        }
        ModifyTime(m_pTimeEditText->GetCurFieldIndex(), request->ChildId == ID_UpButton ? 1 : -1);
        return;
    }
    if (request->Message == kReqFocusLost)
    {
        if (request->LParam == 0)
        {
            SetNow();
            m_pTimeEditText->SetAllSelected(false);
            m_bAdjusted = false;
        }
        return;
    }
    UPanelCtrl::HandleChildRequest(request);
}

void UTimeEditCtrl::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_SYSTEM_TIME)
    {
        short hour = 0;
        short minute = 0;
        short second = 0;
        if (!m_bAdjusted && GetTime(hour, minute, second))
        {
            const int now = static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetTime, 0, 0));
            const int shown = ((hour * 60 + minute) * 60 + second) * 1000;
            const int d = std::abs(now - shown);
            if (!(TimeZoneMinDiffInMs <= d && d <= kNearlyOneDayMs))
                SetNow();
        }
        return;
    }
    if (msg->Message == MSG_TIME_FORMAT_CHANGED)
    {
        ChangeTimeFormat(static_cast<ULocale::TIME_FORMAT>(msg->LParam));
        return;
    }
    UPanelCtrl::HandleSyncMessage(msg);
}

void UTimeEditCtrl::ReceiveFocus(int reason)
{
    delete m_pEncoderApplicant;
    m_pEncoderApplicant = new UMultiEncoderResApplicant(this, kMultiEncoderManagerId);
    m_pEncoderApplicant->CaptureRes(PRIORITY_HIGH, nullptr, nullptr);
    UPanelCtrl::ReceiveFocus(reason);
}

void UTimeEditCtrl::LoseFocus()
{
    delete m_pEncoderApplicant;
    m_pEncoderApplicant = nullptr;
    UPanelCtrl::LoseFocus();
}

void UTimeEditCtrl::SetCornerEnable(UCornerDirection direction, bool enable)
{
    UPanelCtrl::SetCornerEnable(direction, enable);
    if (m_pTimeEditText != nullptr)
        m_pTimeEditText->SetCornerEnable(direction, enable);
}
