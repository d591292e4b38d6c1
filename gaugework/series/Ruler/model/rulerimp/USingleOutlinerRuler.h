#pragma once

// A ruler drawn with one drawer, which it owns: the drawer's finish ends
// the measurement and its cancel backs the ruler out. One shape record.

#include "GaugeworkExport.h"
#include "URuler.h"

class GAUGEWORK_EXPORT USingleOutlinerRuler : public URuler
{
public:
    USingleOutlinerRuler(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~USingleOutlinerRuler() override;

    // The drawer becomes the ruler's, draws in the view's measurement
    // region and starts in its first state. A drawer it had goes.
    void BindDrawer(UOutliner* p_drawer);

    void OnOutlinerFinished(UOutliner* p_drawer) override;
    void OnOutlinerCancelled(UOutliner* p_drawer, CANCEL_STATE e_state) override;
    void SetToLastState() override;

protected:
    // Attaches to the drawer an observer of the kind for the port's canvas,
    // made by the process's observer factory (none without a factory).
    void AttachObserver(UOutliner* p_drawer, int n_type);
};
