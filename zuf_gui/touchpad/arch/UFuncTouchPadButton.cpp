#include "UFuncTouchPadButton.h"

#include "RudevUrudev.h"
#include "TouchPadText.h"
#include "UAbstractScreen.h"
#include "UChildObjectFinder.h"
#include "UColorChangableWidget.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UGuiLogger.h"
#include "UID.h"
#include "UKeyResApplicant.h"
#include "UMessage.h"
#include "UMultiEncoderResApplicant.h"
#include "UTouchPadFuncButtonEffectiveTimer.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UUiQueue.h"
#include "UWidgetInfoConstants.h"

#include <cstring>
#include <vector>

namespace
{
// The tip: on layer 3 of the screen, as wide as the button and 31 above it.
constexpr ScreenLayerType kTipLayer = static_cast<ScreenLayerType>(3);
constexpr int kTipAbove = 31;
constexpr short kTipHeight = 26;
constexpr unsigned kTipColour = 0x00EAEA;
} // namespace

UFuncTouchPadButton::UFuncTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height), m_nFuncId(0)
{
    Init();
}

UFuncTouchPadButton::UFuncTouchPadButton(UObject* parent, int id, int x, int y, int width, int height, int funcId)
    : UTouchPadButton(parent, id, x, y, width, height), m_nFuncId(funcId)
{
    Init();
}

void UFuncTouchPadButton::Init()
{
    SetFocusEnable(false);
    SubscribeMessage(MSG_FUNC_ENABLE);
}

UFuncTouchPadButton::~UFuncTouchPadButton()
{
    // Leaving the encoders held would leave the functions of the unmask
    // list usable under every later mask.
    if (m_bActivatedByEncoder)
        ReleaseRes();
    UnSubscribeAll();
    FreeTipWidget();
    delete m_pEffectiveTimer;
    m_pEffectiveTimer = nullptr;
    delete m_pEncoderApplicant;
    m_pEncoderApplicant = nullptr;
    delete m_pKeyApplicant;
    m_pKeyApplicant = nullptr;
}

int UFuncTouchPadButton::GetFuncId()
{
    return m_nFuncId;
}

void UFuncTouchPadButton::SetFuncId(int funcId)
{
    m_nFuncId = funcId;
}

UWidget* UFuncTouchPadButton::GetTipWidget() const
{
    return m_pTipWidget;
}

// --- messages --------------------------------------------------------------------------------------

void UFuncTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_FUNC_ENABLE:
    {
        const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
        ZUF_ASSERT(states || msg->WParam <= 0);
        if (states == nullptr)
            return;
        for (int i = 0; i < msg->WParam; ++i)
        {
            if (CheckEnable(&states[i]))
            {
                Repaint();
                break;
            }
        }
        return;
    }
    case MSG_RES_SUSPENDED:
        if (msg->LParam == ID_ENCODER_MANAGER)
        {
            if (m_pEffectiveTimer != nullptr)
                m_pEffectiveTimer->Unregister();
            EndEncoderUse();
        }
        OnAllMouseClickOperete(msg);
        UTouchPadButton::HandleSyncMessage(msg);
        return;
    case PUB_MOUSE_TAKEN:
        OnAllMouseClickOperete(msg);
        UTouchPadButton::HandleSyncMessage(msg);
        return;
    default: UTouchPadButton::HandleSyncMessage(msg); return;
    }
}

bool UFuncTouchPadButton::CheckEnable(const UFuncEnState* state)
{
    if (state == nullptr || static_cast<int>(state->funcId) != GetFuncId() || state->enabled == CanUsable())
        return false;
    SetEnable(state->enabled);
    return true;
}

void UFuncTouchPadButton::HandleMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_ENCODER_ROTATION)
    {
        HandleRotationMessage(msg);
        RestartEffectiveTime();
        return;
    }
    if (msg != nullptr && msg->Message == MSG_ENCODER_KEY_DOWN)
    {
        HandleKeyDownMessage(msg);
        RestartEffectiveTime();
        return;
    }
    UTouchPadButton::HandleMessage(msg);
}

void UFuncTouchPadButton::HandleRotationMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    const int direction = msg->WParam & 0xFF;
    ZUF_ASSERT(kEncoderIncrease == direction || kEncoderDecrease == direction);
    if (direction != kEncoderIncrease && direction != kEncoderDecrease)
        return;
    const long long steps = direction == kEncoderIncrease ? msg->LParam : -msg->LParam;
    UUiQueue::PutUi1(GetFuncId(), kUiStep, steps);
}

void UFuncTouchPadButton::HandleKeyDownMessage(UMessage*)
{
    UUiQueue::PutUi1(GetFuncId(), kUiStep, 1);
}

void UFuncTouchPadButton::RestartEffectiveTime()
{
    m_bActivatedByEncoder = true;
    if (m_pEffectiveTimer != nullptr)
        m_pEffectiveTimer->Register(kEffectiveTime, true);
}

void UFuncTouchPadButton::OnAllMouseClickOperete(UMessage* msg)
{
    // A message without a sending object names no click to judge.
    UObject* clicked = msg != nullptr ? dynamic_cast<UObject*>(msg->Sender) : nullptr;
    if (clicked == nullptr || m_pEffectiveTimer == nullptr)
        return;
    UChildObjectFinder finder;
    finder.AddHandleObject(this);
    if (finder.FindTargetObject(clicked))
        return;
    m_pEffectiveTimer->Unregister();
    EndEncoderUse();
}

// --- input -------------------------------------------------------------------------------------------

void UFuncTouchPadButton::MouseLBDown(UMessage* msg)
{
    if (m_bCanBeEncoder)
    {
        if (!m_bActivatedByEncoder)
        {
            m_bActivatedByEncoder = true;
            CaptureRes();
        }
        if (m_pEffectiveTimer != nullptr)
            m_pEffectiveTimer->Register(kEffectiveTime, true);
    }
    UTouchPadButton::MouseLBDown(msg);
}

void UFuncTouchPadButton::MouseLBUp(UMessage* msg)
{
    PublishMessage(PUB_FUNCTION_RELEASED, 0, GetFuncId());
    UButton::MouseLBUp(msg);
}

void UFuncTouchPadButton::MoveBy(const UPoint& d)
{
    if (m_bCanBeEncoder)
    {
        ReleaseRes();
        m_bActivatedByEncoder = false;
    }
    UTouchPadButton::MoveBy(d);
}

void UFuncTouchPadButton::LogUI(const char* action)
{
    const UString uiLog = GetUILog();
    if (!uiLog.IsEmpty())
    {
        UGuiLogger::LogUI(action, uiLog.CStr());
        return;
    }
    const char* caption = GetCaption();
    if (caption != nullptr && caption[0] != '\0')
    {
        UGuiLogger::LogUI(action, caption);
        return;
    }
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    UGuiLogger::LogUI(action, item.GetName().CStr());
}

void UFuncTouchPadButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UTouchPadButton::SetWidgetProperty(key, value);
    if (touchpad::KeyIs(key, UWidgetInfoConstants::P_FUNC_SERIALIZE_TITLE))
    {
        SetFuncId(UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(value.CStr()).m_nId);
    }
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_FUNC_SERIALIZE_ID))
    {
        int funcId = 0;
        const bool valid = touchpad::ParseDecimal(value.CStr(), funcId);
        ZUF_ASSERT_MSG(valid, UWidgetInfoConstants::P_FUNC_SERIALIZE_ID);
        if (valid)
            SetFuncId(funcId);
    }
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_IS_ENCODER))
    {
        m_bCanBeEncoder = touchpad::IsYes(value);
    }
}

// --- encoder use -------------------------------------------------------------------------------------

void UFuncTouchPadButton::CaptureRes()
{
    if (m_pEncoderApplicant == nullptr)
        m_pEncoderApplicant = new UMultiEncoderResApplicant(this, ID_ENCODER_MANAGER);
    if (m_pEncoderApplicant->CapturingResStatus() != RES_USING)
        m_pEncoderApplicant->CaptureRes(PRIORITY_HIGH, nullptr, nullptr);
    if (m_pKeyApplicant == nullptr)
        m_pKeyApplicant = new UKeyResApplicant(this, ID_KEY_MANAGER);
    if (m_pKeyApplicant->CapturingResStatus() != RES_USING)
        m_pKeyApplicant->CaptureKeyRes(false, PRIORITY_NORMAL, "Update");
    if (m_pEffectiveTimer == nullptr)
        m_pEffectiveTimer = new UTouchPadFuncButtonEffectiveTimer(this);
    if (GetTipWidget() == nullptr)
        CreateTipWidget();
    SubscribeMessage(PUB_MOUSE_TAKEN);
    ChangeSystemUnmask(true);
}

void UFuncTouchPadButton::ReleaseRes()
{
    if (m_pEncoderApplicant != nullptr)
        m_pEncoderApplicant->ReleaseRes();
    if (m_pKeyApplicant != nullptr)
        m_pKeyApplicant->ReleaseRes();
    UnSubscribeMessage(PUB_MOUSE_TAKEN);
    if (m_bActivatedByEncoder)
    {
        FreeTipWidget();
        ChangeSystemUnmask(false);
    }
}

void UFuncTouchPadButton::ChangeSystemUnmask(bool add)
{
    const std::vector<int>* list = RudevUrudev::m_unmask_funcs_encoder;
    if (list == nullptr || list->empty())
        return;
    // The library reads the ids while the list may change under it.
    const std::vector<int> ids = *list;
    if (add)
        UFuncLibrary::GetInstance()->AddSystemUnmaskFuncId(ids.data(), static_cast<int>(ids.size()));
    else
        UFuncLibrary::GetInstance()->RemoveSystemUnmaskFuncId(ids.data(), static_cast<int>(ids.size()));
}

void UFuncTouchPadButton::OnEffectiveTimeOut()
{
    EndEncoderUse();
}

void UFuncTouchPadButton::EndEncoderUse()
{
    ReleaseRes();
    m_bActivatedByEncoder = false;
    Repaint();
}

UWidget* UFuncTouchPadButton::CreateTipWidget()
{
    auto* screen = dynamic_cast<UAbstractScreen*>(GetScreen());
    UGraphObject* layer = screen != nullptr ? screen->GetLayer(kTipLayer) : nullptr;
    if (layer == nullptr)
        return nullptr;
    const int x = GetPosi()->GetX() - layer->GetPosi()->GetX();
    const int y = GetPosi()->GetY() - layer->GetPosi()->GetY() - kTipAbove;
    const int id = UID::GetInstance()->GetNewGlobalID();
    auto* tip = new UColorChangableWidget(layer, id, static_cast<short>(x), static_cast<short>(y), GetWidth(),
                                          kTipHeight);
    UID::GetInstance()->RegisterID(id, tip);
    tip->SetCaption("[ Angle ] Adjust");
    tip->SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(1));
    tip->SetPasteImgName("UTouchPadBottomButton_Tip", STATE_MAX);
    tip->SetClipImgName("RectGenerator_Pic");
    tip->SetForcePaintBackGround(true);
    tip->SetTransparentToParent(true);
    tip->SetFgColor(kTipColour);
    tip->Show();
    m_pTipWidget = tip;
    m_nTipWidgetId = id;
    return tip;
}

void UFuncTouchPadButton::FreeTipWidget()
{
    UWidget* tip = m_pTipWidget;
    m_pTipWidget = nullptr;
    // The tip hangs in the screen's layer: when that went first, the tip
    // went with it and its id with it.
    if (tip != nullptr && UObject::GetDestObj(m_nTipWidgetId) == tip)
        delete tip;
    m_nTipWidgetId = 0;
}
