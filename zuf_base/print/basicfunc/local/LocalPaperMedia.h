#pragma once

#include "ZufBaseExport.h"

// The PWG media name of a Windows paper size code (DMPAPER_*); null for a
// code without one, which leaves the printer's default medium.
ZUF_BASE_EXPORT const char* LocalPaperMedia(int paperSize);
