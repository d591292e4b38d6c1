#pragma once

#include "ZufBaseExport.h"

#include <string>

class UFile;

// Turns an encrypted file back into a plain file. The output is written to
// a temporary file beside it and renamed into place only when every write
// and the close succeeded; the encrypted file is never changed.
class ZUF_BASE_EXPORT UDecryptFile
{
public:
    // True when the file opens and starts with the marker 0x03 0x1A.
    static bool IsEncryption(const char* path);

    // Writes the plain file of `path`: its extension replaced by `newExt`
    // (with its "."), its base name by `newBaseName` and its folder by
    // `outFolder` when those are given (null leaves them). A file without
    // the marker, or of an unknown type, is left alone and gives true with
    // no output. False when the input does not open, the output path is
    // longer than 255 characters, or any write fails.
    static bool DecryptFile(const char* path, const char* newExt, const char* passPhrase, const char* outFolder,
                            const char* newBaseName);

    UDecryptFile() = delete;

private:
    static bool DecryptFileHead(UFile& input, const std::string& outPath);
    static bool DecryptFileFull(UFile& input, const std::string& outPath, const char* passPhrase);
};
