#pragma once

#include "GaugeworkExport.h"
#include "UHRIncomingValueController.h"

// The heart rate of the image's ECG: the input function shows no dialog
// for this ruler type and answers the image interface's heart rate.
class GAUGEWORK_EXPORT UECGHRController : public UHRIncomingValueController
{
public:
    using UHRIncomingValueController::UHRIncomingValueController;
    ~UECGHRController() override;

    RULER_TYPE GetRuler() override;
};
