#include "UResultGroupPanelFactory.h"

#include "UResultGroupPanel.h"
#include "UResultWindow.h"

UResultGroupPanel* UResultGroupPanelFactory::CreateGroupPanel(UResultWindow* p_window, int32_t n_group_id,
                                                              int32_t /*n_meas_id*/)
{
    // Intima-media and elastography groups get panels of their own once
    // those exist; until then they show in the plain panel.
    return new UAssignedResultGroupPanel(p_window, n_group_id);
}
