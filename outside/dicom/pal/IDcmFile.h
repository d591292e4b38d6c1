#pragma once

#include "DicomExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class IDcmPALFactory;

// An open file of a PAL file object; null is "no file".
using DcmFileHandle = void*;

// A file object of the platform-abstraction layer: made by an IDcmPALFactory
// (CreatePALFile) and given back to it (ReleasePALFile). One object may open
// several files; each Open gives a handle that Close ends.
//
// A file object holds the factory that made it, so that a factory replaced in
// IDcmPALFactory::m_spPALFactory lives on until its last file is given back.
class DICOM_EXPORT IDcmFile
{
public:
    virtual ~IDcmFile();

    // Opens `path` with a C library mode ("rb", "wb", "r+b", "ab"...); null
    // when it cannot be opened.
    virtual DcmFileHandle Open(const char* path, const char* mode) = 0;
    // Closes the handle; false for a null handle or when the close failed.
    virtual bool Close(DcmFileHandle handle) = 0;
    // Size of the open file in bytes (0 on failure).
    virtual uint64_t GetSize(DcmFileHandle handle) = 0;
    // Reads or writes at the current position; the count of bytes moved.
    virtual size_t Read(DcmFileHandle handle, void* buffer, size_t size) = 0;
    virtual size_t Write(DcmFileHandle handle, const void* buffer, size_t size) = 0;
    // Moves the position (whence: SEEK_SET, SEEK_CUR, SEEK_END).
    virtual bool Seek(DcmFileHandle handle, int64_t offset, int whence) = 0;
    // The position, or -1.
    virtual int64_t Tell(DcmFileHandle handle) = 0;
    // Writes what is buffered and makes it durable.
    virtual bool Flush(DcmFileHandle handle) = 0;

    // The factory that made this object (null for one made outside a
    // factory held by a shared pointer).
    const std::shared_ptr<IDcmPALFactory>& GetPALFactory() const { return m_spFactory; }

protected:
    IDcmFile() = default;
    IDcmFile(const IDcmFile&) = delete;
    IDcmFile& operator=(const IDcmFile&) = delete;

private:
    friend class IDcmPALFactory;
    std::shared_ptr<IDcmPALFactory> m_spFactory;
};
