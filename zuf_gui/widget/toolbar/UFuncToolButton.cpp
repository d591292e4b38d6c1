#include "UFuncToolButton.h"

#include "UException.h"
#include "UFuncLibrary.h"
#include "UFuncToolButtonValue.h"
#include "UMessage.h"
#include "UMultiText.h"
#include "UUiQueue.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kEmptyFuncId = -10;
} // namespace

UFuncToolButton::UFuncToolButton(UObject* parent, int id, short x, short y, short width, short height)
    : UToolButton(parent, id, x, y, width, height)
{
    SubscribeMessage(MSG_FUNC_ENABLE_STATE);
}

UFuncToolButton::~UFuncToolButton() = default;

bool UFuncToolButton::AddAnimIcon(const std::string& key, const UImage* image)
{
    if (image == nullptr || key.empty())
    {
        return false;
    }
    std::vector<const UImage*>& frames = mAnimIcons[key];
    if (std::find(frames.begin(), frames.end(), image) != frames.end())
    {
        return false;
    }
    frames.push_back(image);
    return true;
}

void UFuncToolButton::SubscribeTimeTickMsg(bool on)
{
    if (on == mTickSubscribed)
    {
        return;
    }
    if (on)
    {
        SubscribeMessage(MSG_TIME_TICK);
    }
    else
    {
        UnSubscribeMessage(MSG_TIME_TICK);
    }
    mTickSubscribed = on;
    mElapsedMs = 0;
}

void UFuncToolButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(mFuncId);
    if (item.GetFuncId() == kEmptyFuncId)
    {
        UToolButton::HandleSyncMessage(msg);
        return;
    }
    if (msg->Message == item.GetMsgOut())
    {
        if (msg->WParam == OUTPUT_VALUE)
        {
            OnOutputValue(msg);
        }
        return;
    }
    if (msg->Message == MSG_TIME_TICK)
    {
        OnTimeTick(msg);
        // The widget's tip timer runs on the same tick.
        UToolButton::HandleSyncMessage(msg);
        return;
    }
    if (msg->Message == MSG_FUNC_ENABLE_STATE)
    {
        OnEnableState(msg);
        return;
    }
    UToolButton::HandleSyncMessage(msg);
}

void UFuncToolButton::OnOutputValue(UMessage* msg)
{
    const auto* value = reinterpret_cast<const UFuncToolButtonValue*>(static_cast<intptr_t>(msg->LParam));
    ZUF_ASSERT(value);
    if (value == nullptr)
    {
        return;
    }
    const char* current = GetPicName();
    const std::string key = value->GetName().CStr();
    if (key != (current != nullptr ? current : ""))
    {
        const auto frames = mAnimIcons.find(key);
        const int count = frames != mAnimIcons.end() ? static_cast<int>(frames->second.size()) : 1;
        m_nAnimateCount = count;
        mAnimFrame = 0;
        if (frames != mAnimIcons.end() && count >= 2)
        {
            mIconAnimating = true;
            SubscribeTimeTickMsg(true);
        }
        else
        {
            mIconAnimating = false;
            // Under the mouse the tick also runs the tip's timer.
            if (!mMouseOver)
            {
                SubscribeTimeTickMsg(false);
            }
        }
        SetPicName(key.c_str());
        Repaint();
    }
    SetTip(value->GetTip());
}

void UFuncToolButton::OnTimeTick(UMessage* msg)
{
    // Under the mouse the tick runs the tip's timer; the frame stays.
    if (mMouseOver)
        return;
    mElapsedMs += static_cast<int32_t>(msg->LParam);
    if (!mIconAnimating || mElapsedMs < FrameMs)
    {
        return;
    }
    ZUF_ASSERT(m_nAnimateCount > 1);
    ++mAnimFrame;
    if (mAnimFrame >= m_nAnimateCount)
    {
        mAnimFrame = 0;
    }
    Repaint();
    mElapsedMs = 0;
}

void UFuncToolButton::OnEnableState(UMessage* msg)
{
    const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
    if (states == nullptr)
    {
        return;
    }
    for (int i = 0; i < msg->WParam; ++i)
    {
        if (static_cast<int32_t>(states[i].funcId) == mFuncId)
        {
            SetEnable(states[i].enabled);
            return;
        }
    }
}

void UFuncToolButton::OnMouseIn(UMessage* msg)
{
    mMouseOver = true;
    if (mIconAnimating && mTickSubscribed)
        SubscribeTimeTickMsg(false);
    UToolButton::OnMouseIn(msg);
    // The widget has subscribed the tick for its tip timer.
    if (IsTipOn())
        mTickSubscribed = true;
}

void UFuncToolButton::OnMouseOut()
{
    mMouseOver = false;
    mRBPressed = false;
    UToolButton::OnMouseOut();
    // The widget has dropped the tick with its tip timer.
    if (IsTipOn())
        mTickSubscribed = false;
    if (mIconAnimating)
        SubscribeTimeTickMsg(true);
}

bool UFuncToolButton::IsParam()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(mFuncId);
    switch (item.GetType())
    {
    case 0:
    case 1:
    case 9: return false;
    case 7: return true;
    default: ZUF_ASSERT(false); return false;
    }
}

const UImage* UFuncToolButton::GetImage(UWidgetState state)
{
    if (m_nAnimateCount >= 2 && mIconAnimating)
    {
        const char* key = GetPicName();
        const auto frames = mAnimIcons.find(key != nullptr ? key : "");
        if (frames == mAnimIcons.end() || mAnimFrame >= static_cast<int32_t>(frames->second.size()) ||
            mAnimFrame >= m_nAnimateCount)
            return nullptr;
        return frames->second[static_cast<size_t>(mAnimFrame)];
    }
    return UToolButton::GetImage(state);
}

void UFuncToolButton::MouseLBUp(UMessage* msg)
{
    if (IsMouseLBPressed())
    {
        if (IsParam())
            UUiQueue::PutUi1(mFuncId, 4, +1);
        else
            UUiQueue::PutUi1(mFuncId, 2, 0);
    }
    UToolButton::MouseLBUp(msg);
}

void UFuncToolButton::MouseRBDown(UMessage* msg)
{
    mRBPressed = true;
    UGraphObject::MouseRBDown(msg);
}

void UFuncToolButton::MouseRBUp(UMessage* msg)
{
    if (mRBPressed)
    {
        if (IsParam())
            UUiQueue::PutUi1(mFuncId, 4, -1);
        mRBPressed = false;
    }
    UWidget::MouseRBUp(msg);
}

void UFuncToolButton::CustomTip(UMultiText* tip)
{
    if (tip != nullptr)
        tip->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
}
