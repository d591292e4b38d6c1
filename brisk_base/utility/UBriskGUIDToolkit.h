#pragma once

#include "BriskBaseExport.h"

#include <atomic>
#include <cstdint>
#include <string>

// Makes DICOM unique identifiers (UIDs): at most 64 characters of
// dot-separated numbers, none with a leading zero.
//
// With the organisation root of the setting DicomUIDRoot (section CONFIG of
// the program's envconfig.ini) a UID is
//     <root>.<machine>.<start time>.<process>.<counter>
// where the machine number comes from /etc/machine-id, the start time is
// when the generator was made (seconds since 1970), the process is its id and
// the counter counts the UIDs this process made. Processes alive at the same
// time differ in their id, and one that reuses an id starts later, so no two
// processes make the same UID.
//
// Without a root a UID is derived from a random UUID ("2.25." and the UUID
// as one decimal number, UDicomUID), which needs no registered root.
class BRISK_BASE_EXPORT UBriskGUIDToolkit
{
public:
    static UBriskGUIDToolkit* GetInstance();

    // Writes a new UID into buffer when it fits (with its terminating zero)
    // and answers true. size gives the buffer's size and receives the size
    // the UID needs, terminating zero included. False, with the buffer left
    // alone, when the buffer is null or too small, or when the configured
    // root is no valid UID root (reported).
    bool GenerateGUID(char* buffer, int& size);

    // The longest root that leaves room for the other components.
    static constexpr int MAX_ROOT_LENGTH = 24;

    UBriskGUIDToolkit(const UBriskGUIDToolkit&) = delete;
    UBriskGUIDToolkit& operator=(const UBriskGUIDToolkit&) = delete;

private:
    UBriskGUIDToolkit();

    // The UID text, or empty when none can be made.
    std::string MakeUID();

    uint32_t m_nMachine;
    int64_t m_nStartTime;
    uint32_t m_nProcess;
    std::atomic<uint64_t> m_nCounter;
};
