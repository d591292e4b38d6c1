/*
 * Adds only ruler type 160 to the inherited checklist flow.
 */
#include "UPwChecklistVeinInputController.h"

UPwChecklistVeinInputController::~UPwChecklistVeinInputController() = default;

RULER_TYPE UPwChecklistVeinInputController::GetRuler() { return static_cast<RULER_TYPE>(160); }
