#pragma once

#include "UOBInfoPresetPageBase.h"

// The fetal-weight page: the fetal-weight and corrected-circumference
// items with their display checks, the weight unit and the growth
// percentile formula and type.
class GAUGEWORK_EXPORT UOBInfoPresetPageFW : public UOBInfoPresetPageBase
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UOBInfoPresetPageFW(int n_id) : UOBInfoPresetPageBase(n_id) {}
    ~UOBInfoPresetPageFW() override;

protected:
    UMeasPresetPageTools::ViewCreator PageViewCreator() const override { return m_pViewCreator; }
    const char* PageClassName() const override { return "UOBInfoPresetPageFW"; }
    std::unique_ptr<UOBPresetDataInterface> CreateDataInterface() const override;
    std::vector<const char*> HiddenCtrlNames() const override;
    void InitPageWidgets() override;
    void StorePageWidgets() override;
};
