#pragma once

#include "GaugeworkExport.h"
#include "UBSACalculator.h"

#include <cstdint>

// The OB type code definitions mark a species' items with: 10 (dog) to 15
// (other); any other value is reported and maps to 18.
GAUGEWORK_EXPORT int32_t VetSpeciesToObAuthorType(int32_t vet_species);
