/*
 * Reports ruler type 25 for a heart rate typed in.
 */
#include "UHRInputController.h"

UHRInputController::~UHRInputController() = default;

RULER_TYPE UHRInputController::GetRuler() { return static_cast<RULER_TYPE>(25); }
