/*
 * Binds a bottom-bar button to a function id and, on a press, queues that function as a UI click
 * ahead of the base press handling.
 */
#include "UCmdBottomButton.h"

#include "BottomButtonGeometry.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UUiQueue.h"

UCmdBottomButton::UCmdBottomButton(UObject* parent, int id, int x, int y, int width, int height)
    : UNewTouchPadBottomButton(parent, id, x, y, width, height)
{
}

UCmdBottomButton::~UCmdBottomButton() = default;

void UCmdBottomButton::Init(int funcId)
{
    SetFuncId(funcId);
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    // If the library answers with another id or with -10, the old caption stays, although the new
    // function id is already stored.
    if (item.GetFuncId() == funcId && item.GetFuncId() != -10)
        SetCaption(item.GetName().CStr());
}

void UCmdBottomButton::MouseLBDown(UMessage* msg)
{
    UUiQueue::PutUi1(GetFuncId(), bottombutton::kUiClick, 0);
    UFuncTouchPadButton::MouseLBDown(msg);
}
