#pragma once

#include "DicomExport.h"
#include "UCoderOption.h"

// The colour type of a Photometric Interpretation: "MONOCHROME1",
// "MONOCHROME2", "RGB", "YBR_FULL" and "YBR_FULL_422" exactly (trailing
// blanks of the attribute's padding ignored); anything else, null included,
// is COLOR_UNKNOWN.
DICOM_EXPORT COLOR_TYPE StringToColorType(const char* photometric);
