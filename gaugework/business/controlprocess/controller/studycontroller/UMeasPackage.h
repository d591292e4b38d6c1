#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UMeasControlBaseElement.h"

#include <cstdint>

struct UChildMessage;
struct UMeasMenuCreateInfo;
class UMeasStudy;
class UMeasTopStudy;

// One measurement package of the definition graph in the control tree. Its
// children are its top studies, one for each image view the package offers
// a study for; its current child is the top study of the image being
// measured. Top studies are made on demand and stay, so coming back to a
// view finds its study as it was left.
class GAUGEWORK_EXPORT UMeasPackage : public UMeasControlBaseElement
{
public:
    UMeasPackage(UObject* p_parent, int32_t n_pack_id, bool b_app);
    ~UMeasPackage() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    void OnMessage(UMessage* p_msg) override;
    void PrepareMeas() override;

    void SetAppMeas(bool b_app) { m_bAppMeas = b_app; }
    bool IsAppMeas() const { return m_bAppMeas; }

protected:
    // Fills the menu information published when a top study starts.
    virtual void CollectNotifyInfo(UMeasMenuCreateInfo& info, MEAS_VIEW_TYPE e_view_type);

    // The package's top study for the view, made when missing; null when the
    // package has no study for the view.
    UMeasTopStudy* FindTopStudyByViewType(MEAS_VIEW_TYPE e_view_type);
    // The study becomes current on the view: the current one is left and
    // the study entered.
    void SwitchImageType(UMeasStudy* p_top_study, MEAS_VIEW_TYPE e_view_type);
    // Publishes which package and top study are now current.
    void NotifyTopStudyStarted(MEAS_VIEW_TYPE e_view_type);
    // The view of the shown images that measurement takes first.
    MEAS_VIEW_TYPE QueryMainViewType();
    // The layer's mask of shown views.
    int64_t QueryViewMask();

private:
    // As the view-changed message, without the publication.
    void SwitchImageType(MEAS_VIEW_TYPE e_view_type);
    void OnBCViewTypeChanged();
    UMeasStudy* FindUnFinishedStudy();
    void ClearControllerResult();

    bool m_bAppMeas;
};
