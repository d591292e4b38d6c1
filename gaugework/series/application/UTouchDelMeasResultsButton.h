#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadToolButton.h"

// The delete button of the measurement tool strip: after a confirmation it
// asks the measurement manager to delete every measurement.
class GAUGEWORK_EXPORT UTouchDelMeasResultsButton : public UTouchPadToolButton
{
public:
    UTouchDelMeasResultsButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchDelMeasResultsButton() override;

    static constexpr int ID_MEAS_MANAGER = 2471;
    static constexpr int MSG_DELETE_ALL = 26352;

    void MouseLBUp(UMessage* msg) override;
};
