/*
 * Answers both type queries with constants, so neither depends on object state.
 */
#include "UStudyCommMeasState.h"

bool UStudyCommMeasState::IsCommState() { return true; }

int32_t UStudyCommMeasState::GetType() { return COMM; }
