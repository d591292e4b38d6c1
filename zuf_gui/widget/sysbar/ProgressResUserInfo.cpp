#include "ProgressResUserInfo.h"

ProgressResUserInfo::ProgressResUserInfo(UResourceApplicant* applicant, int priority, bool refuse, int totalSteps,
                                         int stepsDone, const std::string& text)
    : ResUserInfo(applicant, priority, refuse), mTotalSteps(totalSteps), mStepsDone(stepsDone), mText(text)
{
}

ProgressResUserInfo::~ProgressResUserInfo() = default;

ResUserInfo* ProgressResUserInfo::Clone() const
{
    return new ProgressResUserInfo(*this);
}
