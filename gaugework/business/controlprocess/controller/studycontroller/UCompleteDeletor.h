#pragma once

#include "UDeleteStrategy.h"

// Deletes every step controller of the study; the current one only when
// asked to, and then the study has no current controller afterwards.
class GAUGEWORK_EXPORT UCompleteDeletor : public UDeleteStrategy
{
public:
    explicit UCompleteDeletor(bool b_delete_current);
    // The controller argument is not used.
    void Delete(UMeasStudy* p_study, UStepController* p_controller) override;

private:
    bool m_bDeleteCurrent;
};
