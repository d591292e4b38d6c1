#pragma once

#include "UFile.h"

#include <string>

// A file whose reads give the plain content of an encrypted file. The first
// Read deciphers the whole (freshly opened) file into memory; seeking is
// possible but not expected, and writing is refused. Lengths and positions
// are 32-bit: files of 2 GiB or more are refused.
class ZUF_BASE_EXPORT UUecFile : public UFile
{
public:
    // An empty pass phrase (or null) selects the default one.
    explicit UUecFile(const char* passPhrase);
    ~UUecFile() override;

    // The plain length; 0 until the first Read.
    int64_t GetLength() override;
    // Plain bytes from the position, at most count; 0 when deciphering fails
    // (it is tried again on the next Read) or at the end.
    int32_t Read(unsigned char* buf, int32_t count) override;
    int32_t Write(unsigned char* buffer, int32_t count) override;
    // origin 0: offset; 1: position plus offset; 2: plain length minus
    // offset; any other: 0. Reported every time.
    int64_t Seek(int64_t offset, int16_t origin) override;
    int64_t SeekToBegin() override;
    int64_t SeekToEnd() override;

    // Copying would have to duplicate the plain content; an open file has one
    // owner anyway.
    UUecFile(const UUecFile&) = delete;
    UUecFile& operator=(const UUecFile&) = delete;

private:
    bool Decipher();

    int32_t m_nPlainLength = 0;
    int32_t m_nPosition = 0;
    unsigned char* m_pContent = nullptr; // owned
    std::string m_strPassPhrase;
    bool m_bDeciphered = false;
};
