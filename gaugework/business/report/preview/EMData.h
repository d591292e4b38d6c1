#pragma once

#include "GaugeworkExport.h"
#include "URptPreviewBase.h"

#include <vector>

// The emergency-medicine findings of a measurement preview: studies and
// findings, which it owns and frees with itself.
class GAUGEWORK_EXPORT EMData : public URptPreviewBase
{
public:
    EMData();
    ~EMData() override;
    EMData(const EMData&) = delete;
    EMData& operator=(const EMData&) = delete;

    bool m_bProviderOption = false;
    std::vector<URptPreviewBase*> m_vecChild;
};
