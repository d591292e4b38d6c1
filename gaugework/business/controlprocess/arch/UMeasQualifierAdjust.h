#pragma once

#include "GaugeworkExport.h"
#include "UMeasParamAdjust.h"
#include "UQualifierTypes.h"

// A qualifier of the current measurement (fetus, side, distance, wall,
// angle, mass direction, pole) read and written through the parameter
// manager; every change is announced on the adjuster's notify message.
class GAUGEWORK_EXPORT UMeasQualifierAdjust : public UMeasParamAdjust
{
public:
    UMeasQualifierAdjust(UQualifierCategory e_category, int n_notify_id);
    ~UMeasQualifierAdjust() override;

    void OnSetParam(int n_value) override;
    void OnAddParam() override;
    void OnSubParam() override;
    int OnAskParam() override;
    void OnAskProgress(UCurProgressParam* p_progress) override;
    int* OnAskParamSet() override;

    virtual int GetQualifier();
    virtual void SetQualifier(int n_value);
    // Announces a value without changing it.
    virtual void Notify(int n_value);
    virtual int* GetQualifierSet();

protected:
    UQualifierCategory m_eCategory;
    int m_nNotifyId;
};
