/*
 * Implements the edit-time record of a command button, adding a text that starts empty to the
 * base's place and function, and duplicating itself through Clone.
 */
#include "UCmdTouchPadButtonSaveSpec.h"

UCmdTouchPadButtonSaveSpec::UCmdTouchPadButtonSaveSpec(int x, int y, int width, int height, int funcId)
    : UFunCtrlSaveSpec(x, y, width, height, funcId)
{
}

UCmdTouchPadButtonSaveSpec::UCmdTouchPadButtonSaveSpec(const UCmdTouchPadButtonSaveSpec& other) = default;
UCmdTouchPadButtonSaveSpec& UCmdTouchPadButtonSaveSpec::operator=(const UCmdTouchPadButtonSaveSpec& other) = default;
UCmdTouchPadButtonSaveSpec::~UCmdTouchPadButtonSaveSpec() = default;

// The result is a separate heap object that the caller has to delete.
UCtrlSaveSpec* UCmdTouchPadButtonSaveSpec::Clone() const
{
    // A copy starts without the search path; the assignment brings it.
    auto* clone = new UCmdTouchPadButtonSaveSpec(*this);
    *clone = *this;
    return clone;
}
