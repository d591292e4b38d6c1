#pragma once

#include "IDcmFile.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <memory>

class IDcmFileParse;
class IDcmPALFactory;

// A DICOM file opened the way the platform opens one: the library's parser of
// the path, and the file opened for reading through a file object of the
// process's platform factory (which the object keeps, so that a factory
// replaced meanwhile lives on until the file object is given back).
class VELMORA_PLATFORM_EXPORT UDcmOpenedFile
{
public:
    UDcmOpenedFile() = default;
    ~UDcmOpenedFile();

    // Releases what was open, then makes the parser and the file object and
    // opens the path ("rb"). False when the file did not open; what was made
    // stays until Release. A missing file object is reported.
    bool Open(const char* path);
    // Closes the file, gives the file object back and deletes the parser.
    void Release();

    IDcmFileParse* GetParser() const { return m_pFileParse; }
    IDcmFile* GetFile() const { return m_pDcmfile; }
    DcmFileHandle GetHandle() const { return m_hFile; }
    // The size of the open file; 0 when none is open.
    std::uint64_t GetSize() const;

    UDcmOpenedFile(const UDcmOpenedFile&) = delete;
    UDcmOpenedFile& operator=(const UDcmOpenedFile&) = delete;

private:
    IDcmFileParse* m_pFileParse = nullptr;
    std::shared_ptr<IDcmPALFactory> m_spPALFactory;
    IDcmFile* m_pDcmfile = nullptr;
    DcmFileHandle m_hFile = nullptr;
};
