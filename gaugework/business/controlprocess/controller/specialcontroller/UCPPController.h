#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The controller of a CPP item; its study marks it after a CPP copy item.
class GAUGEWORK_EXPORT UCPPController : public UMeasStepController
{
public:
    UCPPController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name, int16_t n_channel,
                   UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                   CALCITEMMEASMETHOD e_method);
    ~UCPPController() override;

    const char* GetControllerName() const override;

    void SetCopy(bool b_copy) { m_bCopy = b_copy; }
    bool IsCopy() const { return m_bCopy; }

private:
    bool m_bCopy = false;
};
