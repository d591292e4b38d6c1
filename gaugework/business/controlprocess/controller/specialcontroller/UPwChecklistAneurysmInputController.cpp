/*
 * Differs from the base checklist only in reporting ruler type 161.
 */
#include "UPwChecklistAneurysmInputController.h"

UPwChecklistAneurysmInputController::~UPwChecklistAneurysmInputController() = default;

RULER_TYPE UPwChecklistAneurysmInputController::GetRuler() { return static_cast<RULER_TYPE>(161); }
