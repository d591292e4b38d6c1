/*
 * Selects ruler type 88, leaving the rest to the base class.
 */
#include "UECGHRController.h"

UECGHRController::~UECGHRController() = default;

RULER_TYPE UECGHRController::GetRuler() { return static_cast<RULER_TYPE>(88); }
