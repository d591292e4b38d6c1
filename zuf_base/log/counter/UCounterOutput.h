#pragma once

#include "UCounterOutputExport.h"

#include <cstdint>

// Abstract counter output: counters summed per key and kept in a file.
// It has no virtual destructor; owners destroy the concrete type.
class ZUF_COUNTER_OUTPUT_EXPORT UCounterOutput
{
public:
    UCounterOutput() = default;
    UCounterOutput(const UCounterOutput&) = default;
    UCounterOutput& operator=(const UCounterOutput&) = default;

    virtual void Inital(const char* path);
    virtual void Update(const char* key, uint32_t value);
    virtual void SaveToFile();

protected:
    ~UCounterOutput() = default;
};
