#include "UParamMultiButton.h"

#include "U3AreaMultiEncoderAcceleratorStrategy.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UStringArray.h"
#include "UUiQueue.h"

#include <cstdint>
#include <map>
#include <string>

namespace
{
// The line separator of the display text.
constexpr const char* ParamMultiButton_LineSeparator = "//";

std::map<int, unsigned>& ParamMultiButtonColours()
{
    static std::map<int, unsigned> colours;
    return colours;
}

// A missing accelerator key keeps the accelerator's own value.
int ParamMultiButtonAcceleratorKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key, -1);
}
} // namespace

UParamMultiButton::UParamMultiButton() : UMultiButtonElem(FUNCID_UNDEF)
{
}

UParamMultiButton::UParamMultiButton(int funcId, const UParamToStr* paramToStr, int clickFuncId,
                                     const UParamToStr* secondToStr, UCurProgressParam::ProgressType progressType,
                                     bool showCaption, bool showParam)
    : UMultiButtonElem(funcId),
      m_pProgressParam(new UCurProgressParam()),
      mShowCaption(showCaption),
      mClickFuncId(clickFuncId),
      m_pSecondParamToStr(secondToStr),
      m_pParamToStr(paramToStr),
      mShowParam(showParam)
{
    m_pProgressParam->SetProgressType(progressType);
    InitFromFunction(false);
    SubscribeMessage(MSG_PARAM_MODIFYING);
}

UParamMultiButton::UParamMultiButton(int funcId, const UParamToStr* paramToStr, int clickFuncId,
                                     const UParamToStr* secondToStr, bool, bool showCaption, bool showParam)
    : UParamMultiButton(funcId, paramToStr, clickFuncId, secondToStr, UCurProgressParam::PROGRESS_NOT_ASKED,
                        showCaption, showParam)
{
}

UParamMultiButton::~UParamMultiButton()
{
    delete m_pProgressParam;
    delete[] m_pParamStr;
    delete m_pAccelerator;
}

bool UParamMultiButton::AsksProgress() const
{
    return m_pProgressParam != nullptr && m_pProgressParam->GetProgressType() != UCurProgressParam::PROGRESS_NOT_ASKED;
}

void UParamMultiButton::SetParamStr(char* text)
{
    delete[] m_pParamStr;
    m_pParamStr = text;
}

void UParamMultiButton::InitFromFunction(bool takeEnableState)
{
    const UFuncItem funcitem = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    ZUF_ASSERT(FUNCID_UNDEF != funcitem.GetFuncId());
    SetCaption(funcitem.GetName());
    if (funcitem.IsDisabled())
        SetEnable(false);
    else if (takeEnableState)
        SetEnable(true);
    mDestId = funcitem.GetDestId();
    mMsgIn = funcitem.GetMsgIn();
    mMsgOut = funcitem.GetMsgOut();
    InitCurrentValuePosi();
    if (m_pParamToStr == nullptr || m_pProgressParam == nullptr)
        return;
    if (mMsgOut != 0)
        SubscribeMessage(mMsgOut);
    if (AsksProgress() && !m_pProgressParam->GetParamText().empty())
        return;
    if (UObject::IsObjectExistent(mDestId))
        SetParamStr(m_pParamToStr->Execute(SendSyncMessage(mDestId, mMsgIn, CODE_GET_VALUE, 0)));
    m_pProgressParam->SetParamText(m_pParamStr != nullptr ? m_pParamStr : "");
}

void UParamMultiButton::InitCurrentValuePosi()
{
    if (!AsksProgress())
        return;
    SendSyncMessage(mDestId, mMsgIn, CODE_GET_PROGRESS, reinterpret_cast<intptr_t>(m_pProgressParam));
    Repaint();
}

void UParamMultiButton::ResetParam(int funcId, const UParamToStr* paramToStr, int clickFuncId,
                                   const UParamToStr* secondToStr, UCurProgressParam::ProgressType progressType,
                                   bool showCaption)
{
    if (mMsgOut != 0)
        UnSubscribeMessage(mMsgOut);
    SetFuncId(funcId);
    m_pParamToStr = paramToStr;
    mClickFuncId = clickFuncId;
    m_pSecondParamToStr = secondToStr;
    SetParamStr(nullptr);
    delete m_pProgressParam;
    m_pProgressParam = new UCurProgressParam();
    m_pProgressParam->SetProgressType(progressType);
    mShowCaption = showCaption;
    InitFromFunction(true);
}

void UParamMultiButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (m_pParamToStr != nullptr && mMsgOut != 0 && msg->Message == mMsgOut)
    {
        if ((msg->WParam & 0xFF) == CODE_VALUE_CHANGED)
            OnValueChanged(msg);
        return;
    }
    if (msg->Message == MSG_PARAM_MODIFYING)
    {
        // Only the button of the function operated last stays active.
        if (msg->LParam == GetFuncId())
            OnEnterModifyingState();
        else
            OnExitModifyingState();
        return;
    }
    UMultiButtonElem::HandleSyncMessage(msg);
}

bool UParamMultiButton::UpdateCurrentValue()
{
    if (!AsksProgress())
        return true;
    UCurProgressParam fresh;
    fresh.SetProgressType(m_pProgressParam->GetProgressType());
    SendSyncMessage(mDestId, mMsgIn, CODE_GET_PROGRESS, reinterpret_cast<intptr_t>(&fresh));
    const bool content = m_pProgressParam->GetContentState();
    *m_pProgressParam = fresh;
    m_pProgressParam->SetContentHide(content);
    Repaint();
    return !fresh.GetParamText().empty();
}

void UParamMultiButton::OnValueChanged(const UMessage* msg)
{
    if (m_pProgressParam == nullptr)
        return;
    const bool refreshed = UpdateCurrentValue();
    if (AsksProgress() && !m_pProgressParam->GetParamText().empty() && refreshed)
        return;
    SetParamStr(m_pParamToStr->Execute(msg->LParam));
    if (m_pParamStr != nullptr)
        m_pProgressParam->SetParamText(m_pParamStr);
    Repaint();
}

void UParamMultiButton::OnClick()
{
    if (mClickFuncId == FUNCID_UNDEF)
        Pressed(MultiButton_Up);
    else
        UUiQueue::PutUi1(mClickFuncId, UI_EXECUTE, 0);
}

void UParamMultiButton::PutStep(MultiButtonDirection direction, int amount)
{
    UUiQueue::PutUi1(GetFuncId(), UI_STEP, direction == MultiButton_Up ? amount : -amount);
    PublishMessage(MSG_PARAM_MODIFYING, static_cast<short>(direction), GetFuncId());
}

void UParamMultiButton::Pressed(MultiButtonDirection direction)
{
    if (IsDisabled() || (direction != MultiButton_Up && direction != MultiButton_Down))
        return;
    PutStep(direction, 1);
    UMultiButtonElem::Pressed(direction);
}

void UParamMultiButton::OnRotation(MultiButtonDirection direction, int count)
{
    if (IsDisabled() || (direction != MultiButton_Up && direction != MultiButton_Down) || count <= 0)
        return;
    NotifyHasOperation();
    if (m_pProgressParam != nullptr)
    {
        if (m_pAccelerator == nullptr)
        {
            m_pAccelerator = new U3AreaMultiEncoderAcceleratorStrategy();
            m_pAccelerator->SetAcceleratorParam(ParamMultiButtonAcceleratorKey("Encoder_Accelerate_Param1"),
                                                ParamMultiButtonAcceleratorKey("Encoder_Accelerate_Param2"),
                                                ParamMultiButtonAcceleratorKey("Encoder_Accelerate_Param3"));
        }
        count = m_pAccelerator->Accelerate(count);
    }
    PutStep(direction, count);
}

UStringArray* UParamMultiButton::GetDisplayText()
{
    auto* lines = new UStringArray;
    const char* own = GetCaption();
    std::string caption = own != nullptr ? own : "";
    const std::string paramText = m_pProgressParam != nullptr ? m_pProgressParam->GetParamText() : std::string();
    if (!mRotate)
    {
        lines->insert(UString(paramText.empty() ? caption.c_str() : paramText.c_str()));
        return lines;
    }
    if (GetFuncId() == FUNCID_UNDEF)
        return lines;
    std::string value;
    if (!paramText.empty())
        value = paramText + m_pProgressParam->GetUnit();
    else if (m_pProgressParam != nullptr && m_pProgressParam->GetTotal() > 0)
        value = std::to_string(m_pProgressParam->GetCurrentValue() + 1) + " / " +
                std::to_string(m_pProgressParam->GetTotal());
    if (mShowCaption && !value.empty())
        caption = caption.empty() ? value : caption + ParamMultiButton_LineSeparator + value;
    const size_t separator = caption.find(ParamMultiButton_LineSeparator);
    if (separator == std::string::npos)
    {
        lines->insert(UString(caption.c_str()));
        return lines;
    }
    lines->insert(UString(caption.substr(0, separator).c_str()));
    lines->insert(UString(caption.substr(separator + 2).c_str()));
    return lines;
}

UString UParamMultiButton::GetDisplayImageName()
{
    return UString(m_pProgressParam != nullptr ? m_pProgressParam->GetParamText().c_str() : "");
}

bool UParamMultiButton::IsFigure() const
{
    return m_pParamToStr != nullptr && m_pParamToStr->IsIntParam();
}

float UParamMultiButton::GetProgressRate()
{
    if (!IsFigure() || m_pProgressParam == nullptr || m_pProgressParam->GetTotal() <= 0)
        return 0.0f;
    return static_cast<float>(m_pProgressParam->GetCurrentValue()) / static_cast<float>(m_pProgressParam->GetTotal());
}

bool UParamMultiButton::GetParamColor(unsigned& colour) const
{
    const auto& colours = ParamMultiButtonColours();
    const auto it = colours.find(GetFuncId());
    if (it == colours.end())
        return false;
    colour = it->second;
    return true;
}

void UParamMultiButton::SetParamColor(int funcId, unsigned colour)
{
    ParamMultiButtonColours()[funcId] = colour;
}
