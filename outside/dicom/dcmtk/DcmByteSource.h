#pragma once

#include "DcmCallFailure.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Bytes of a file read front to back, for the walk over a file's structure
// that runs before the parser: a file read through a window, a block of
// memory, or the inflated rest of a deflated file. A read the machine
// refused fails as one past the end does, and Failure() names the call:
// the reader tells the file's end from the machine's refusal by it.
class DcmByteSource
{
public:
    static constexpr uint64_t kUnknown = UINT64_MAX;

    virtual ~DcmByteSource() = default;

    // Exactly `size` bytes, or false at the end.
    virtual bool Read(void* buffer, size_t size) = 0;
    // Passes `size` bytes; false when fewer are left.
    virtual bool Skip(uint64_t size) = 0;
    // Bytes consumed so far.
    virtual uint64_t Position() const = 0;
    // Bytes left, or kUnknown when the source cannot tell without reading.
    virtual uint64_t Remaining() const = 0;
    // True when no byte is left (may read ahead).
    virtual bool AtEnd() = 0;
    // Goes back or forth to `position`; false where the source cannot.
    virtual bool Seek(uint64_t position) = 0;
    // True once a read or skip failed because it would have passed the
    // source's limit (an inflating source's).
    virtual bool PastLimit() const { return false; }
    // The first call the machine refused (a read of the file, memory for
    // inflating it); none while every read either got its bytes or met the
    // end.
    virtual DcmCallFailure Failure() const { return DcmCallFailure(); }

    // The file at `path` (opened read-only, never following a link's
    // absence); null when it cannot be opened.
    static std::unique_ptr<DcmByteSource> OpenFile(const char* path);
    // The regular file open on `fd`, read by position (the descriptor stays
    // the caller's); null when it is not a regular file.
    static std::unique_ptr<DcmByteSource> OverDescriptor(int fd);
    static std::unique_ptr<DcmByteSource> FromMemory(const uint8_t* data, size_t size);
    // The rest of `raw` inflated (raw deflate, as deflated transfer syntaxes
    // store a dataset), at most `limit` bytes of it: a read past them fails
    // as one past the end does, and PastLimit says so. `raw` must outlive
    // the result.
    static std::unique_ptr<DcmByteSource> Inflating(DcmByteSource& raw, uint64_t limit);
};
