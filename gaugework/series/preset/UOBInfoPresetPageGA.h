#pragma once

#include "UOBInfoPresetPageBase.h"

// The gestational-age page: GA formulas and tables of the OB items, and
// the EDD display, the fetal-weight GA display and the GA cycle.
class GAUGEWORK_EXPORT UOBInfoPresetPageGA : public UOBInfoPresetPageBase
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UOBInfoPresetPageGA(int n_id) : UOBInfoPresetPageBase(n_id) {}
    ~UOBInfoPresetPageGA() override;

    // The OB notifications the configuration page routes here.
    void HandleSyncMessage(UMessage* p_msg) override;

protected:
    UMeasPresetPageTools::ViewCreator PageViewCreator() const override { return m_pViewCreator; }
    const char* PageClassName() const override { return "UOBInfoPresetPageGA"; }
    std::unique_ptr<UOBPresetDataInterface> CreateDataInterface() const override;
    std::vector<const char*> HiddenCtrlNames() const override;
    void InitPageWidgets() override;
    void StorePageWidgets() override;
};
