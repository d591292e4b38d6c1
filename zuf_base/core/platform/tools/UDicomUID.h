#pragma once

#include "ZufBaseExport.h"

#include <string>

class UGUID;

// DICOM unique identifiers that need no registered organisation root: "2.25."
// followed by a UUID read as one unsigned 128-bit number, in decimal without
// leading zeros (at most 44 characters). Every part of the system that makes
// a UID without a root of its own takes it from here.
class ZUF_BASE_EXPORT UDicomUID
{
public:
    // The root of UUID-derived UIDs.
    static constexpr const char* UUIDRoot = "2.25.";
    // The longest UID of this form: the root and 39 digits.
    static constexpr int MaxUUIDDerivedLength = 44;

    // A UID from a new random identifier (`UGUID`, version 4); the empty
    // text when no identifier could be made.
    static std::string NewUUIDDerived();
    // The UID of the given identifier, whose text form is the UUID; the
    // empty text for the null identifier.
    static std::string FromUUID(const UGUID& id);

    UDicomUID() = delete;
};
