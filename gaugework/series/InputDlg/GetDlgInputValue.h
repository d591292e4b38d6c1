#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>

struct UMeasInputValue;

// The measurement dialog inputer: asks the value of a menu-input item in
// the small modal dialog its ruler type calls for (the heart rate of the
// image's ECG for type 88, without a dialog), in the middle of the topmost
// layer. True when a value was taken; the value cell is then written, and
// left as it was otherwise.
GAUGEWORK_EXPORT bool GetDlgInputValue(int32_t n_item_id, RULER_TYPE e_ruler, UMeasInputValue& value);
