/*
 * Delivers a spin or up/down message to the bottom button of its column. OnSpinAction passes it to
 * HandleAction, which calls OnSpin or OnUpDown; both work out a column and finish in
 * ToBottomButton. InitBottomButtonArray must run first, since the table starts empty and a column
 * without a button drops its message.
 */
#include "USpinKeyWidget.h"

#include "UButton.h"
#include "UException.h"
#include "UMessage.h"

USpinKeyWidget::USpinKeyWidget(UGraphObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

USpinKeyWidget::~USpinKeyWidget() = default;

bool USpinKeyWidget::IsActive()
{
    return !IsDisabled() && IsVisible();
}

void USpinKeyWidget::OnSpinAction(UMessage* msg)
{
    HandleAction(msg);
}

void USpinKeyWidget::OnSpin(UMessage* msg)
{
    // Message 0x10010DA gives column 2; a null message gives -1, which ToBottomButton rejects
    // before using it.
    ToBottomButton(msg != nullptr ? msg->Message - MSG_SPIN_FIRST : -1, msg);
}

void USpinKeyWidget::OnUpDown(UMessage* msg)
{
    // The up/down key has a single message number, so its column comes in wParam.
    ToBottomButton(msg != nullptr ? msg->WParam : -1, msg);
}

void USpinKeyWidget::ToBottomButton(int which_key, UMessage* msg)
{
    if (which_key < 0 || which_key >= kSpinKeys)
    {
        // The text names the broken condition as the key handling's log
        // readers know it.
        UException::Assert("which_key>-1&&which_key<5", "", __FILE__, __LINE__);
        return;
    }
    if (UButton* button = GetBottomButton(which_key))
        button->HandleSyncMessage(msg);
}

void USpinKeyWidget::InitBottomButtonArray()
{
    BindBottomButtonToKey(this, BottomButtons());
}
