#pragma once

#include "UAtomicFileReplace.h"
#include "UFile.h"

#include <cstdint>

// The output of an encryption or decryption: written to a temporary file in
// the target's folder and renamed into place only when every write, the
// flush to the device and the close succeeded. When it is dropped before
// Commit (or Commit fails) the temporary file is removed and the target is
// as it was.
class EncOutputFile
{
public:
    EncOutputFile() = default;
    ~EncOutputFile();

    bool Open(const char* target);
    // False unless all n bytes were written.
    bool Write(const unsigned char* bytes, int32_t n);
    bool Commit();

    EncOutputFile(const EncOutputFile&) = delete;
    EncOutputFile& operator=(const EncOutputFile&) = delete;

private:
    UAtomicFileReplace m_Replace;
    UFile m_File;
    bool m_bOpen = false;
};
