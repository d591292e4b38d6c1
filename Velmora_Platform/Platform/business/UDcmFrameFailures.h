#pragma once

#include "VelmoraPlatformExport.h"

#include <map>
#include <mutex>
#include <string>

// Why frames of one conversion (UDcmFrames2DIBList) came out empty: the
// stage that could not make a frame notes it here, and the output stage,
// which only sees the empty frame, asks. A failure is the machine's (a read
// of the file it refused, memory, a process or a thread it had none of: a
// later try may make the frame) or the frame's own (its bytes refused);
// a frame nothing was noted for is taken for the frame's own.
//
// Safe from every stage's thread at once; it belongs to its conversion.
class VELMORA_PLATFORM_EXPORT UDcmFrameFailures
{
public:
    struct Failure
    {
        // Whether the machine refused what the frame needed.
        bool machine = false;
        // What failed, in the reader's or the system's words; empty when
        // nothing was noted.
        std::string words;
    };

    UDcmFrameFailures() = default;
    UDcmFrameFailures(const UDcmFrameFailures&) = delete;
    UDcmFrameFailures& operator=(const UDcmFrameFailures&) = delete;

    // The first note of a frame is kept.
    void Note(int frame, bool machine, const std::string& words);
    Failure Of(int frame) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::map<int, Failure> m_Failures;
};
