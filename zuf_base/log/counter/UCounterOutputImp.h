#pragma once

#include "UCounterOutput.h"

#include <string>

// The counter output of USysLog. Every instance shares one process-wide
// table from counter name to a 32-bit count; the file holds one
// "name value" pair per line.
class ZUF_COUNTER_OUTPUT_EXPORT UCounterOutputImp final : public UCounterOutput
{
public:
    UCounterOutputImp() = default;
    ~UCounterOutputImp();

    void Inital(const char* path) override;
    void Update(const char* key, uint32_t value) override;
    void SaveToFile() override;

    // The current count of a key (0 for an unknown key).
    static int32_t Count(const char* key);

    // For test programs, which run many cases in one process: forgets this
    // output's file and every counter of the shared table, as before the
    // first Inital.
    void ResetForTesting();

private:
    std::string m_Path;
};
