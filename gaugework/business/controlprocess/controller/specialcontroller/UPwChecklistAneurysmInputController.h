#pragma once

#include "GaugeworkExport.h"
#include "UPwChecklistInputController.h"

// The PW checklist of the aneurysm items.
class GAUGEWORK_EXPORT UPwChecklistAneurysmInputController : public UPwChecklistInputController
{
public:
    using UPwChecklistInputController::UPwChecklistInputController;
    ~UPwChecklistAneurysmInputController() override;

    RULER_TYPE GetRuler() override;
};
