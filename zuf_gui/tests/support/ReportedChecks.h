#pragma once

// The checks a test's code reported, less the layout reader's reports of
// the keys the test leaves unset (condition "result").

#include "ScopedAssertRecorder.h"

#include <string>
#include <vector>

inline std::vector<std::string> ReportedChecks(const ScopedAssertRecorder& recorder)
{
    std::vector<std::string> out;
    for (const std::string& condition : recorder.Reported())
        if (condition != "result")
            out.push_back(condition);
    return out;
}
