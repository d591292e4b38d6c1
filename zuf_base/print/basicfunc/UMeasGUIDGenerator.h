#pragma once

#include "UDateTime.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>

// Makes identifier texts in the dotted-decimal form of DICOM unique
// identifiers: a root, a number made from the current local date and time,
// and a number that counts the identifiers the process has made. Without a
// root, given or configured, the identifier is a UUID-derived UID
// (UDicomUID), as every UID the system makes without a root of its own: no
// root is made up. The measurement package names definitions, templates and
// preset pages with them; report printing uses them in temporary file names.
//
// The counter is atomic: callers on different threads never draw the same
// number, so identifiers stay unique within the process until the counter
// wraps after 2^32 of them. Two processes whose counters stand at the same
// value make equal identifiers within the same second.
class ZUF_BASE_EXPORT UMeasGUIDGenerator
{
public:
    // The longest identifier; the caller's buffer holds one more byte.
    static constexpr int MaxUIDLength = 64;

    // Writes a new identifier into the buffer (at least MaxUIDLength + 1
    // bytes) under `root`, or under the default root when root is null, or
    // a UUID-derived one when there is no default root either. True when the
    // buffer holds text afterwards; a null buffer is reported and answered
    // false.
    static bool GenerateGUID(char* pUid, const char* root = nullptr);

    // The root used when the caller gives none: the setting "MeasUIDRoot" of
    // the base library's configuration, else the empty text. Read once and
    // kept.
    static const char* DefaultRoot();

    // Where the date and time come from; the system timer's cached local
    // time unless a test installs another source. Null puts the system
    // timer back; the previous source is returned.
    using DateTimeSource = UDateTime (*)();
    static DateTimeSource InstallDateTimeSource(DateTimeSource source);

    // For test programs: the counter back at 1, the default root read again
    // on next use, the system timer as the source.
    static void ResetForTesting();

    UMeasGUIDGenerator() = delete;

protected:
    static char* GenerateUID(char* pUid, const char* root);
    // Appends as much of the component as the length limit allows, then
    // strips trailing dots; nothing when either pointer is null.
    static void addUIDComponent(char* pUid, const char* component);
    // The absolute value of the low 32 bits as a signed number; the most
    // negative value comes back unchanged.
    static long forcePositive(long value);
    // Replaces every trailing `c` by the terminating zero; null for null.
    static char* stripTrailing(char* text, char c);

    static std::atomic<uint32_t> m_nCounterOfCurrentUID;
};
