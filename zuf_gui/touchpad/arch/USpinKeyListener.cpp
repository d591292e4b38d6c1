/*
 * Routes key messages to two handlers and builds the table that links key columns to buttons.
 * Binding walks a bar's children and sorts the matching ones into columns by their x position;
 * GetBottomButton later reads the table. The table holds plain pointers, so it must be bound again
 * when buttons are replaced.
 */
#include "USpinKeyListener.h"

#include "UButton.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UMessage.h"

USpinKeyListener::~USpinKeyListener() = default;

void USpinKeyListener::HandleAction(UMessage* msg)
{
    if (msg != nullptr && msg->Message >= MSG_SPIN_FIRST && msg->Message <= MSG_SPIN_LAST)
        OnSpin(msg);
    else if (msg != nullptr && msg->Message == MSG_UP_DOWN)
        OnUpDown(msg);
    else
        ZUF_ASSERT(false);
}

void USpinKeyListener::BindBottomButtonToKey(UGraphObject* bar, UButton** table)
{
    if (bar == nullptr || table == nullptr || !bar->HasChildren())
        return;
    UObjectData* first = bar->FirstChild();
    UObjectData* child = first;
    // The children form a ring, so the walk ends on returning to the first one; a single child is
    // visited once.
    do
    {
        UObjectData* child_button = child;
        ZUF_ASSERT(child_button);
        if (child_button == nullptr)
            return;
        auto* button = dynamic_cast<UButton*>(child_button);
        if (button != nullptr && button->GetType() == kBottomButtonType)
            PutButtonToArray(button, table);
        child = child_button->Next();
    } while (child != first);
}

void USpinKeyListener::PutButtonToArray(UButton* button, UButton** table)
{
    if (button == nullptr || table == nullptr)
        return;
    UPoint at;
    button->GetRelativePosi(at);
    // A negative x is outside every column (dividing would round it to 0).
    if (at.GetX() < 0)
        return;
    // An x of 330 gives column 2, and 1600 gives 10, which is past the last column and is dropped.
    const int column = at.GetX() / Max_Bottom_Button_Width;
    if (column < KEY_NUM)
        table[column] = button;
}

UButton* USpinKeyListener::GetBottomButton(int column) const
{
    return column >= 0 && column < KEY_NUM ? m_BottomButtons[column] : nullptr;
}
