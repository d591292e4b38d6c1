#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>
#include <memory>

// The controller of an automatic EF item. Its study marks a restart and
// may park the controller's database strategy here, after which the
// controller saves nothing.
class GAUGEWORK_EXPORT UAutoEFController : public UMeasStepController
{
public:
    UAutoEFController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                      int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                      CALCITEMMEASMETHOD e_method);
    ~UAutoEFController() override;

    const char* GetControllerName() const override;

    void SetRestart(bool b_restart) { m_bRestart = b_restart; }
    bool IsRestart() const { return m_bRestart; }
    // Moves the save strategy into the parking field; the controller then
    // saves nothing. A second call keeps what was parked first.
    void ParkSaveStrategy();
    UDataStrategyBase* GetParkedStrategy() const { return m_pParkedStrategy.get(); }

private:
    bool m_bRestart = false;
    std::unique_ptr<UDataStrategyBase> m_pParkedStrategy;
};
