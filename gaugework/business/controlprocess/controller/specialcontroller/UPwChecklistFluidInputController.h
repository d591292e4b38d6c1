#pragma once

#include "GaugeworkExport.h"
#include "UPwChecklistInputController.h"

// The PW checklist of the fluid items.
class GAUGEWORK_EXPORT UPwChecklistFluidInputController : public UPwChecklistInputController
{
public:
    using UPwChecklistInputController::UPwChecklistInputController;
    ~UPwChecklistFluidInputController() override;

    RULER_TYPE GetRuler() override;
};
