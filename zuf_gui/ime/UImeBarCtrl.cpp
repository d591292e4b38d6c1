#include "UImeBarCtrl.h"

#include "RudevUrudev.h"
#include "UAbstractImeBar.h"
#include "UChildMessage.h"
#include "UGraphObject.h"
#include "UImeBar.h"
#include "UImeEnBar.h"
#include "UMessage.h"
#include "UStringArray.h"
#include "UTopmostLayer.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The bars' first places and sizes; the width follows the candidates.
constexpr int kCaretGap = 10;
constexpr short kCnBarY = 0;
constexpr short kCnBarHeight = 56;
constexpr short kEnBarY = 25;
constexpr short kEnBarHeight = 31;
// Below the input point, and never lower than this above the scope's end.
constexpr int kBelowInput = 30;
constexpr int kAboveScopeEnd = 58;

UGraphObject* FocusObject(UObject* asker)
{
    return reinterpret_cast<UGraphObject*>(
        static_cast<intptr_t>(asker->SendSyncMessage(UImeBarCtrl::ID_SCREEN, UImeBarCtrl::MSG_GET_FOCUS_OBJECT, 0, 0)));
}
} // namespace

UImeBarCtrl::UImeBarCtrl(UObject* parent) : UObject(parent, ID_IME_BAR_CTRL), mBar(nullptr), mCaretX(0), mPendingMove(0)
{
    CreateChildMailQueue(8);
}

UImeBarCtrl::~UImeBarCtrl()
{
    DestroyBar();
}

void UImeBarCtrl::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_NEW_CN_BAR:
        msg->Result = OnNewCnBar() ? 1 : 0;
        return;
    case MSG_NEW_EN_BAR:
        msg->Result = OnNewEnBar() ? 1 : 0;
        return;
    case MSG_DESTROY_BAR:
        msg->Result = DestroyBar() ? 1 : 0;
        return;
    case MSG_HAS_BAR:
        msg->Result = mBar != nullptr ? 1 : 0;
        return;
    case MSG_MOVE_CURSOR:
        if (mBar != nullptr)
        {
            mBar->MoveCursor(static_cast<int>(msg->LParam));
        }
        else
        {
            mPendingMove += static_cast<int>(msg->LParam);
        }
        return;
    case MSG_GET_CHAR_X:
        msg->Result = mBar != nullptr ? mBar->GetImeCharX() : mPendingMove;
        return;
    default:
        break;
    }
    const bool forBar = msg->Message == MSG_SET_CANDIDATES || msg->Message == MSG_SHOW_CODE ||
                        msg->Message == MSG_MOVE_CURSOR_VOCABLE_BACK || msg->Message == MSG_MOVE_CURSOR_END ||
                        msg->Message == MSG_REFRESH_POSI;
    if (!forBar)
    {
        UObject::HandleSyncMessage(msg);
        return;
    }
    // Messages for the bar do nothing without one.
    if (mBar == nullptr)
    {
        return;
    }
    switch (msg->Message)
    {
    case MSG_SET_CANDIDATES:
        msg->Result = OnReqBarString(msg);
        break;
    case MSG_SHOW_CODE:
        mBar->ShowCode(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)));
        break;
    case MSG_MOVE_CURSOR_VOCABLE_BACK:
        mBar->MoveCursorVocableBack(static_cast<int>(msg->LParam));
        break;
    case MSG_MOVE_CURSOR_END:
        mBar->MoveCursorEnd();
        mBar->SetCodeIndex(static_cast<short>(msg->LParam & 0xFFFF));
        break;
    case MSG_REFRESH_POSI:
        RefreshImeCtrlPosi();
        break;
    default:
        break;
    }
}

void UImeBarCtrl::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MSG_PICK)
    {
        SendSyncMessage(ID_IME_MANAGER, MSG_PICK, 0, mail->LParam);
        return;
    }
    UObject::HandleChildMessage(mail);
}

int UImeBarCtrl::OnReqBarString(UMessage* msg)
{
    const auto* candidates = reinterpret_cast<const UStringArray*>(static_cast<intptr_t>(msg->LParam));
    if (mBar == nullptr)
    {
        return 0;
    }
    const UStringArray none;
    return mBar->SetFrmString(candidates != nullptr ? *candidates : none, mCaretX, msg->WParam);
}

bool UImeBarCtrl::CanCreateBar()
{
    if (mBar != nullptr)
    {
        return false;
    }
    UGraphObject* focus = FocusObject(this);
    return focus != nullptr && focus->IsFocusInputable();
}

void UImeBarCtrl::AdoptBar(UAbstractImeBar* bar)
{
    mBar = bar;
    mBar->Init();
    SetImeCtrlPosi();
    mBar->SetOwner(this);
    mBar->SetVisible(true);
    mBar->Show();
}

bool UImeBarCtrl::OnNewCnBar()
{
    if (!CanCreateBar())
    {
        return false;
    }
    AdoptBar(new UImeBar(RudevUrudev::GetTopmostLayer(), -2, static_cast<short>(mCaretX + kCaretGap), kCnBarY, 1,
                         kCnBarHeight));
    return true;
}

bool UImeBarCtrl::OnNewEnBar()
{
    if (!CanCreateBar())
    {
        return false;
    }
    AdoptBar(new UImeEnBar(RudevUrudev::GetTopmostLayer(), -2, static_cast<short>(mCaretX + kCaretGap), kEnBarY, 1,
                           kEnBarHeight));
    return true;
}

void UImeBarCtrl::OnBarDestroyed(const UAbstractImeBar* bar)
{
    if (bar == mBar)
    {
        mBar = nullptr;
    }
}

bool UImeBarCtrl::DestroyBar()
{
    if (mBar == nullptr)
    {
        return false;
    }
    UAbstractImeBar* bar = mBar;
    mBar = nullptr;
    delete bar;
    return true;
}

void UImeBarCtrl::ReleaseImeBar()
{
    mPendingMove = 0;
    DestroyBar();
}

void UImeBarCtrl::SetImeCtrlPosi()
{
    UGraphObject* focus = FocusObject(this);
    if (focus == nullptr)
    {
        return;
    }
    const UPoint at = *focus->GetPosi();
    const UPoint input = focus->GetCharInputPosi();
    if (mBar != nullptr)
    {
        const URect scope = mBar->GetImeMovingScope();
        const int y = std::min(at.GetY() + input.GetY() + kBelowInput, scope.Bottom() - scope.Top() - kAboveScopeEnd);
        mBar->SetPosi(0, static_cast<short>(y));
    }
    mCaretX = at.GetX() + input.GetX();
}

void UImeBarCtrl::RefreshImeCtrlPosi()
{
    if (mBar == nullptr)
    {
        return;
    }
    SetImeCtrlPosi();
    const int r = mBar->GetImeMovingScope().Right() - mBar->GetWidth() - kCaretGap;
    mBar->SetPosiX(static_cast<short>(r < mCaretX ? r : mCaretX + kCaretGap));
}
