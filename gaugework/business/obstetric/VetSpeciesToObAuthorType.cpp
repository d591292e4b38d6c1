/*
 * Turns a species number into its OB type code by adding a fixed offset of 10.
 */
#include "VetSpeciesToObAuthorType.h"

#include "UException.h"

int32_t VetSpeciesToObAuthorType(int32_t vet_species)
{
    constexpr int32_t kFirstCode = 10;
    constexpr int32_t kUnknownCode = 18;
    ZUF_ASSERT(VET_DOG <= vet_species && vet_species <= VET_OTHER);
    // This test, not the assert, picks the result.
    if (VET_DOG <= vet_species && vet_species <= VET_OTHER)
        return kFirstCode + vet_species;
    return kUnknownCode;
}
