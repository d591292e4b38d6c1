#pragma once

#include <string>

// What a job hands the system progress bar's manager by address (lParam):
// on a start the steps done and the total, on a step the steps to add (the
// total unused), and in both the text to show under the bar.
struct ProgressBarJobRecord
{
    int mSteps = 0;
    int mTotalSteps = 0;
    std::string mText;
};
