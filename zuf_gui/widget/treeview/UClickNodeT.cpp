#include "UClickNodeT.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UMessage.h"
#include "UZufGuiConfigManager.h"

namespace
{
UString ClickNodeImageOfKey(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}
} // namespace

UClickNodeT::UClickNodeT(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height), m_bTickSubscribed(false), m_bParentFocus(false)
{
    SetFocusEnable(false);
}

UClickNodeT::~UClickNodeT()
{
    ScribeTimeTickMsg(false);
}

void UClickNodeT::ScribeTimeTickMsg(bool on)
{
    if (on == m_bTickSubscribed)
        return;
    if (on)
        SubscribeMessage(MSG_TIME_TICK);
    else
        UnSubscribeMessage(MSG_TIME_TICK);
    m_bTickSubscribed = on;
    SetTickTimes(0);
}

void UClickNodeT::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_TIME_TICK || !m_bTickSubscribed)
    {
        UButton::HandleSyncMessage(msg);
        return;
    }
    // The sum is kept in 64 bits so that a huge tick cannot wrap the count.
    const long long sum = static_cast<long long>(GetTickTimes()) + msg->LParam;
    const int ticks = static_cast<int>(sum > 0x7FFFFFFF ? 0x7FFFFFFF : sum);
    SetTickTimes(ticks);
    if (ticks > kRepeatDelay && ticks % kRepeatPeriod == 0)
    {
        UButton::MouseLBUp(msg);
        UButton::MouseLBDown(msg);
        SetTickTimes(kRepeatDelay);
    }
}

void UClickNodeT::MouseMove(UMessage* msg)
{
    UGraphObject::MouseMove(msg);
    if (msg != nullptr)
        MailToParent(MAIL_MOUSE_MOVED, msg->WParam, msg->LParam);
}

void UClickNodeT::MouseLBDown(UMessage* msg)
{
    UButton::MouseLBDown(msg);
}

void UClickNodeT::MouseLBUp(UMessage* msg)
{
    UButton::MouseLBUp(msg);
}

UWidget::UWidgetState UClickNodeT::GetWidgetState()
{
    // A follower shows its lead's state, as any button does.
    if (GetLeadDisplayWidget() != nullptr)
        return UButton::GetWidgetState();
    if (m_bParentFocus)
        return STATE_FLOAT;
    const UWidgetState state = UButton::GetWidgetState();
    return state == STATE_ACTIVE ? STATE_FLOAT : state;
}

void UClickNodeT::SetHeightLight(bool on)
{
    if (on != GetHeightLight())
        UButton::SetHeightLight(on);
}

void UClickNodeT::AddIconImp(const char* name, UWidgetState state)
{
    const UImage* image = UIconLib::Instance()->LoadIcon(UString(name != nullptr ? name : ""), true);
    if (image == nullptr)
        return;
    const short left = static_cast<short>((GetWidth() - image->Width()) / 2);
    const short top = static_cast<short>((GetHeight() - image->Height()) / 2);
    AddIconByPos(image, left, top, 0, state);
}

void UClickNodeT::IndicateParentFocus(bool on)
{
    m_bParentFocus = on;
    Repaint();
}

void UClickNodeT::AddIconOfKey(const char* key, UWidgetState state)
{
    AddIconImp(ClickNodeImageOfKey(key).CStr(), state);
}

void UClickNodeT::SetButtonPasteImages()
{
    static const struct
    {
        const char* key;
        UWidgetState state;
    } kPaste[] = {
        {"Dialog_Button_Normal_Key", STATE_MAX},
        {"Dialog_Button_Normal_Press_Key", STATE_SINK},
        {"Dialog_Button_Float_Key", STATE_FLOAT},
        {"Dialog_Button_Invalid_Key", STATE_DISABLE},
    };
    for (const auto& k : kPaste)
    {
        const UString name = ClickNodeImageOfKey(k.key);
        SetPasteImgName(name.IsEmpty() ? nullptr : name.CStr(), k.state);
    }
}
