/*
 * Passes place, size and function id to the base save spec and adds no fields of its own. What it
 * contributes is a Clone that keeps the class, made by copy construction followed by assignment.
 */
#include "UCycleLightingTouchPadButtonSaveSpec.h"

UCycleLightingTouchPadButtonSaveSpec::UCycleLightingTouchPadButtonSaveSpec(int x, int y, int width, int height,
                                                                           int funcId)
    : UFunCtrlSaveSpec(x, y, width, height, funcId)
{
}

UCycleLightingTouchPadButtonSaveSpec::UCycleLightingTouchPadButtonSaveSpec(
    const UCycleLightingTouchPadButtonSaveSpec& other) = default;
UCycleLightingTouchPadButtonSaveSpec&
UCycleLightingTouchPadButtonSaveSpec::operator=(const UCycleLightingTouchPadButtonSaveSpec& other) = default;
UCycleLightingTouchPadButtonSaveSpec::~UCycleLightingTouchPadButtonSaveSpec() = default;

UCtrlSaveSpec* UCycleLightingTouchPadButtonSaveSpec::Clone() const
{
    // A copy starts without the search path; the assignment brings it.
    auto* clone = new UCycleLightingTouchPadButtonSaveSpec(*this);
    *clone = *this;
    // Clone keeps no pointer to the new object, so it is the caller's to manage.
    return clone;
}
