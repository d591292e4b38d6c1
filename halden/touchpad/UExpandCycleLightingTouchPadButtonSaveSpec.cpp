/*
 * Adds a second function id to the base spec's position, size and function id, and copies itself
 * through the base class pointer.
 */
#include "UExpandCycleLightingTouchPadButtonSaveSpec.h"

UExpandCycleLightingTouchPadButtonSaveSpec::UExpandCycleLightingTouchPadButtonSaveSpec(int x, int y, int width,
                                                                                       int height, int funcId,
                                                                                       int subFuncId)
    : UCycleLightingTouchPadButtonSaveSpec(x, y, width, height, funcId), m_nSubFuncId(subFuncId)
{
}

// Memberwise copying covers the sub function id, and a plain field added later is copied as well;
// an owning pointer would need code of its own here and in the assignment.
UExpandCycleLightingTouchPadButtonSaveSpec::UExpandCycleLightingTouchPadButtonSaveSpec(
    const UExpandCycleLightingTouchPadButtonSaveSpec& other) = default;
UExpandCycleLightingTouchPadButtonSaveSpec& UExpandCycleLightingTouchPadButtonSaveSpec::operator=(
    const UExpandCycleLightingTouchPadButtonSaveSpec& other) = default;
UExpandCycleLightingTouchPadButtonSaveSpec::~UExpandCycleLightingTouchPadButtonSaveSpec() = default;

UCtrlSaveSpec* UExpandCycleLightingTouchPadButtonSaveSpec::Clone() const
{
    // A copy starts without the search path; the assignment brings it.
    auto* clone = new UExpandCycleLightingTouchPadButtonSaveSpec(*this);
    *clone = *this;
    // No reference is kept here, so the caller has to delete the copy.
    return clone;
}
