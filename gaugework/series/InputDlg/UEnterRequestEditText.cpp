/*
 * Intercepts the Enter character and turns it into a request to the parent; other characters go to
 * the base edit.
 */
#include "UEnterRequestEditText.h"

#include "UMessage.h"

namespace
{
constexpr uint32_t kCarriageReturn = 13;
} // namespace

UEnterRequestEditText::UEnterRequestEditText(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                             short n_height)
    : UEditText(p_parent, n_id, n_x, n_y, n_width, n_height)
{
}

UEnterRequestEditText::~UEnterRequestEditText() = default;

void UEnterRequestEditText::MsgKeyChar(UMessage* p_msg)
{
    if (p_msg != nullptr && static_cast<uint32_t>(p_msg->LParam & 0xFFFFFFFF) == kCarriageReturn)
    {
        // DoKeyEnter can hold the request back; either way Enter never reaches the base handler.
        if (DoKeyEnter(kCarriageReturn))
            RequestToParent(s_nReqEnter, 1, 0);
        return;
    }
    UEditText::MsgKeyChar(p_msg);
}
