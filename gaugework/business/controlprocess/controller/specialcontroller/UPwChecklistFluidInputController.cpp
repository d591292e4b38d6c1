/*
 * Inherits the whole checklist flow and supplies only ruler type 162.
 */
#include "UPwChecklistFluidInputController.h"

UPwChecklistFluidInputController::~UPwChecklistFluidInputController() = default;

RULER_TYPE UPwChecklistFluidInputController::GetRuler() { return static_cast<RULER_TYPE>(162); }
