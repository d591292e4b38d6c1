#pragma once

// The measurement package's shared formatter objects, made when the library
// is loaded and kept until it is unloaded, and the table that gives the
// formatter of each measurement parameter id. Callers never free them.

#include "GaugeworkExport.h"

#include <cstdint>

class UParamToStr;

namespace meas_param_formatters
{
// The formatter of a measurement parameter id (after conversion from the
// host's id), null for a parameter without one or not in the table. The
// flag tells whether the parameter's button shows a plain progress (see
// the soft keys).
GAUGEWORK_EXPORT const UParamToStr* Find(int32_t n_meas_param_id, bool* p_flag = nullptr);
// Whether the id is a row of the table at all.
GAUGEWORK_EXPORT bool IsInTable(int32_t n_meas_param_id);

GAUGEWORK_EXPORT const UParamToStr* Side();
GAUGEWORK_EXPORT const UParamToStr* Wall();
GAUGEWORK_EXPORT const UParamToStr* Pole();
GAUGEWORK_EXPORT const UParamToStr* FetusIndex();
GAUGEWORK_EXPORT const UParamToStr* Position();
GAUGEWORK_EXPORT const UParamToStr* DisplayFilter();
} // namespace meas_param_formatters
