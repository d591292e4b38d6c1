#pragma once

#include "DcmSettings.h"
#include "DicomExport.h"

#include <cstddef>

// Reads the library's settings file "dicom.ini":
//   [Local]  AETitle, Port, MaxPDU, Timeout (seconds), MaxAssociations
//   [Log]    Folder
// Section and key names ignore case and surrounding blanks; a UTF-8
// byte-order mark, CR LF line ends, comment lines (";" or "#") and one pair
// of double quotes around a value are accepted; the first usable entry of a
// key counts. Values outside these bounds count as not given:
//   AETitle 1 to 16 printable ASCII characters, no backslash, not only blanks;
//   Port 1 to 65535; MaxPDU 4096 to 131072; Timeout 1 to 3600;
//   MaxAssociations 1 to 256; Folder an absolute path.
class DICOM_EXPORT DcmSettingsReader
{
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr int kMinPDU = 4096;
    static constexpr int kMaxPDU = 131072;
    static constexpr int kMaxTimeout = 3600;
    static constexpr int kMaxAssociationsLimit = 256;

    // The settings of a file's text.
    static DcmSettings Parse(const char* text, size_t size);
    // The settings of the file at `path`; false, with nothing given, when it
    // cannot be read or is larger than kMaxFileBytes.
    static bool ReadFile(const char* path, DcmSettings& settings);

    DcmSettingsReader() = delete;
};
