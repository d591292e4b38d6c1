#pragma once

#include "GaugeworkExport.h"
#include "UPwChecklistInputController.h"

// The PW checklist of the vein items.
class GAUGEWORK_EXPORT UPwChecklistVeinInputController : public UPwChecklistInputController
{
public:
    using UPwChecklistInputController::UPwChecklistInputController;
    ~UPwChecklistVeinInputController() override;

    RULER_TYPE GetRuler() override;
};
