#pragma once

#include "UGraphObjectNormalState.h"
#include "ZufGuiExport.h"

class UAbstractImeBar;

// The candidate bar at rest: a left press starts dragging it within its
// moving scope.
class ZUF_GUI_EXPORT UImeBarNormalState : public UGraphObjectNormalState
{
public:
    explicit UImeBarNormalState(UAbstractImeBar* bar);

    void MouseLBDown(UMessage* msg) override;

private:
    UAbstractImeBar* mBar;
};
