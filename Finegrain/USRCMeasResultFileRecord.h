#pragma once

#include <cstdint>
#include <string>

// What the messages to the measurement result save tool (object 2497)
// point to: the result file's path and the file type of the measurement
// reader and writer.
struct USRCMeasResultFileRecord {
    static constexpr std::int32_t kFileTypeResult = 1;

    std::string path;
    std::int32_t fileType = kFileTypeResult;
};
