#pragma once

#include "UOBInfoPresetPageBase.h"

// The fetal-growth page: growth formulas and tables of the OB items; new
// formulas posted for it are edited in the GA or FG formula dialog.
class GAUGEWORK_EXPORT UOBInfoPresetPageFG : public UOBInfoPresetPageBase
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UOBInfoPresetPageFG(int n_id) : UOBInfoPresetPageBase(n_id) {}
    ~UOBInfoPresetPageFG() override;

    // The OB notifications the configuration page routes here.
    void HandleSyncMessage(UMessage* p_msg) override;

protected:
    UMeasPresetPageTools::ViewCreator PageViewCreator() const override { return m_pViewCreator; }
    const char* PageClassName() const override { return "UOBInfoPresetPageFG"; }
    std::unique_ptr<UOBPresetDataInterface> CreateDataInterface() const override;
    std::vector<const char*> HiddenCtrlNames() const override;
};
