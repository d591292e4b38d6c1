#pragma once

#include "ZufBaseExport.h"
#include "iEnckey.h"

#include <string>

// Turns a plain file into an encrypted file next to it (the extension
// replaced by ".bin"), by the file's extension: pictures ("jpg", "bmp",
// "png", either all lower or all upper case) get the marker only, texts
// ("txt", "xml", "ini") the whole body enciphered. The source is deleted
// once the encrypted file is completely written and in place; on any
// failure the source stays and no output is left.
class ZUF_BASE_EXPORT UEncFile
{
public:
    UEncFile() = default;
    virtual ~UEncFile() = default;

    // The type for an extension (the text after the last "."): exactly three
    // characters, matched case-sensitively; ENC_NONE for anything else.
    virtual iEnckey::EncryType GetEncTypeByFileExt(const std::string& ext);
    // The source path with the text from its last "." replaced by ".bin".
    virtual void FilePath2EncPath(const std::string& path, std::string& encPath);

    // Encrypts by extension with the pass phrase (null or empty: the
    // default). False for a null path, a path without ".", an extension that
    // is not encrypted, and any read or write failure. A source that already
    // starts with the marker is left alone: true.
    bool EncFile(const char* path, const char* passPhrase);

private:
    bool EncHead(const char* path);
    bool EncFull(const char* path, const char* passPhrase);
    bool Encrypt(const char* path, iEnckey::EncryType type, const char* passPhrase);
};
