#include "UCmdMultiButton.h"

#include "UDelegateOnceValues.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UUiQueue.h"

UCmdMultiButton::UCmdMultiButton(int funcId) : UMultiButtonElem(funcId)
{
    if (UDelegateOnceValues::Instance()->LayoutInt("MultiBtnClickable") != 0)
        SetCursorType(IDU_HAND);
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    if (item.GetFuncId() != FUNCID_UNDEF)
    {
        SetCaption(item.GetName());
        if (item.IsDisabled())
            SetEnable(false);
    }
    SetTextAlign(Align_HCenter, Align_VCenter);
}

UCmdMultiButton::~UCmdMultiButton() = default;

void UCmdMultiButton::OnClick()
{
    Pressed(MultiButton_Up);
}

void UCmdMultiButton::Pressed(MultiButtonDirection direction)
{
    if (IsDisabled())
        return;
    UUiQueue::PutUi1(GetFuncId(), UI_EXECUTE, 0);
    UMultiButtonElem::Pressed(direction);
}
