#pragma once

#include "GaugeworkExport.h"
#include "URptPreviewBase.h"

#include <vector>

class EMDataItem;

// An emergency-medicine study with its findings, which it owns.
class GAUGEWORK_EXPORT EMDataStudy : public URptPreviewBase
{
public:
    EMDataStudy();
    ~EMDataStudy() override;
    EMDataStudy(const EMDataStudy&) = delete;
    EMDataStudy& operator=(const EMDataStudy&) = delete;

    std::vector<EMDataItem*> m_vecItem;
};
