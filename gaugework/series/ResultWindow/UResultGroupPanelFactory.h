#pragma once

// Makes the panel a result group is shown in.

#include "GaugeworkExport.h"

#include <cstdint>

class UResultGroupPanel;
class UResultWindow;

class GAUGEWORK_EXPORT UResultGroupPanelFactory
{
public:
    // A new panel for the group, child of the window.
    static UResultGroupPanel* CreateGroupPanel(UResultWindow* p_window, int32_t n_group_id, int32_t n_meas_id);
};
