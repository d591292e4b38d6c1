#pragma once

#include "GaugeworkExport.h"
#include "UHRIncomingValueController.h"

// A heart rate typed into the input dialog.
class GAUGEWORK_EXPORT UHRInputController : public UHRIncomingValueController
{
public:
    using UHRIncomingValueController::UHRIncomingValueController;
    ~UHRInputController() override;

    RULER_TYPE GetRuler() override;
};
