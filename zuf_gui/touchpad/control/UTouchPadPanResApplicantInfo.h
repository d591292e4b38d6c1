#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

class UResourceApplicant;

// One entry of the pan resource's listing (0x1001150): a listed candidate,
// its name and whether it comes first.
struct ZUF_GUI_EXPORT UTouchPadPanResApplicantInfo
{
    UResourceApplicant* m_pApplicant = nullptr;
    UString m_Name;
    bool m_bFirst = false;
};
