#pragma once

#include "GaugeworkExport.h"

// Whether an author id names a custom table or formula: the
// gestational-age calculator (2466) answers; without it nothing is custom.
class GAUGEWORK_EXPORT UCustomAuthorIdVerifier
{
public:
    UCustomAuthorIdVerifier() = delete;
    static bool IsCustomAuthorId(const char* sz_author_id);
};
