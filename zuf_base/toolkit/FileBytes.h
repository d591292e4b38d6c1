#pragma once

// Reading a whole file into memory, for the toolkit's readers that take a
// file in one piece (text files, translation files), and the one way the
// programs read and copy a file's bytes where the cause of a failure must
// travel with it: a read that fails is never the file's end.

#include "UCallFailure.h"

#include <cstddef>
#include <string>

// The whole file, byte for byte; false when it cannot be opened or read whole
// (bytes is then unspecified).
bool ReadFileBytes(const char* path, std::string& bytes);

// The same, with `why`, when given, naming the call that failed (its open or
// a read), the path and the errno.
ZUF_BASE_EXPORT bool ReadFileBytes(const char* path, std::string& bytes, UCallFailure* why);

// The bytes of the open file `fd` from `offset` to its end, at most `most`
// of them; false when a read fails (`why` as above, with `path` naming the
// file for the words).
ZUF_BASE_EXPORT bool ReadDescriptorBytes(int fd, long long offset, std::size_t most, std::string& bytes,
                                         UCallFailure* why, const std::string& path);

// Reads the whole file at `path` through, keeping none of it: whether every
// byte of it can be read now. False with `why` (as above) when its open or a
// read fails.
ZUF_BASE_EXPORT bool ReadFileThrough(const char* path, UCallFailure* why);

// Copies the rest of the open file `in` to the open file `out` from their
// places: in the kernel where it can, else through a buffer. False when a
// read or a write fails (`why`, when given, naming the call, the file it
// failed on, `inPath` or `outPath`, and the errno; a write that takes no
// byte is the disk's want of room).
ZUF_BASE_EXPORT bool CopyDescriptorBytes(int in, int out, UCallFailure* why, const std::string& inPath,
                                         const std::string& outPath);
