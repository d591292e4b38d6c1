/*
 * Lets the inherited press handling finish before publishing the exit message with two zero
 * arguments, so subscribers hear of a press that is already processed.
 */
#include "UTouchCustomExitButton.h"

UTouchCustomExitButton::UTouchCustomExitButton(UObject* p_parent, int n_id, int n_x, int n_y, int n_width,
                                               int n_height)
    : UTouchPadButton(p_parent, n_id, n_x, n_y, n_width, n_height)
{
}

UTouchCustomExitButton::~UTouchCustomExitButton() = default;

void UTouchCustomExitButton::MouseLBDown(UMessage* p_msg)
{
    UTouchPadButton::MouseLBDown(p_msg);
    PublishMessage(s_nMsgExitCustomPage, 0, 0);
}
