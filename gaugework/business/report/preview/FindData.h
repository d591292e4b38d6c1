#pragma once

#include "GaugeworkExport.h"
#include "URptPreviewBase.h"

#include <cstdint>
#include <vector>

class FindDataStudy;

// The find data of a measurement preview: its level-one studies, the
// layout the host shows them in and the fetus count. It owns its studies
// and frees them with itself.
class GAUGEWORK_EXPORT FindData : public URptPreviewBase
{
public:
    FindData();
    ~FindData() override;
    FindData(const FindData&) = delete;
    FindData& operator=(const FindData&) = delete;

    // The layout, second layout and provider option of a package type.
    void SetPackageType(int32_t n_package, bool b_provider_option);

    int32_t m_nLayoutMode = 1;
    int32_t m_nSubLayoutMode = 0;
    int32_t m_nFetusNum = 1;
    bool m_bProviderOption = false;
    std::vector<FindDataStudy*> m_vecStudy;
};
