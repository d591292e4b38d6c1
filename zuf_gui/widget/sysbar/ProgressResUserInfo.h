#pragma once

#include "ResUserInfo.h"
#include "ZufGuiExport.h"

#include <string>

// A job's claim on the system progress bar: how far it has come of its
// total, and the text shown under the bar.
class ZUF_GUI_EXPORT ProgressResUserInfo : public ResUserInfo
{
public:
    ProgressResUserInfo(UResourceApplicant* applicant, int priority, bool refuse, int totalSteps, int stepsDone,
                        const std::string& text);
    ~ProgressResUserInfo() override;

    ResUserInfo* Clone() const override;

    int mTotalSteps;
    int mStepsDone;
    std::string mText;
};
