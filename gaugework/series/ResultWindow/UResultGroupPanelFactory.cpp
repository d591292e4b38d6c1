#include "UResultGroupPanelFactory.h"

#include "UIMTResultPanel.h"
#include "UMeasDefFacade.h"
#include "UResultWindow.h"
#include "USWEIResultPanel.h"

UResultGroupPanel* UResultGroupPanelFactory::CreateGroupPanel(UResultWindow* p_window, int32_t n_group_id,
                                                              int32_t n_meas_id)
{
    if (UMeasDefFacade::IsIMTOp(n_meas_id))
        return new UIMTResultPanel(p_window, n_group_id, n_meas_id);
    if (UMeasDefFacade::IsElasOp(n_meas_id))
        return new USWEIResultPanel(p_window, n_group_id, n_meas_id);
    return new UAssignedResultGroupPanel(p_window, n_group_id);
}
