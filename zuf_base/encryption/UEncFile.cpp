#include "UEncFile.h"

#include "EncFileFormat.h"
#include "EncOutputFile.h"
#include "UFile.h"

#include <cstring>
#include <unistd.h>
#include <vector>

iEnckey::EncryType UEncFile::GetEncTypeByFileExt(const std::string& ext)
{
    static const char* const kHead[] = {"jpg", "JPG", "bmp", "BMP", "png", "PNG"};
    static const char* const kFull[] = {"txt", "TXT", "xml", "XML", "ini", "INI"};
    if (ext.size() != 3)
        return iEnckey::ENC_NONE;
    for (const char* e : kHead)
        if (ext == e)
            return iEnckey::ENC_HEAD;
    for (const char* e : kFull)
        if (ext == e)
            return iEnckey::ENC_FULL;
    return iEnckey::ENC_NONE;
}

void UEncFile::FilePath2EncPath(const std::string& path, std::string& encPath)
{
    const size_t dot = path.rfind('.');
    encPath = (dot == std::string::npos ? path : path.substr(0, dot)) + ".bin";
}

bool UEncFile::EncFile(const char* path, const char* passPhrase)
{
    if (path == nullptr)
        return false;
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr)
        return false;
    switch (GetEncTypeByFileExt(dot + 1))
    {
    case iEnckey::ENC_HEAD:
        return EncHead(path);
    case iEnckey::ENC_FULL:
        return EncFull(path, passPhrase);
    default:
        return false;
    }
}

bool UEncFile::EncHead(const char* path)
{
    return Encrypt(path, iEnckey::ENC_HEAD, nullptr);
}

bool UEncFile::EncFull(const char* path, const char* passPhrase)
{
    return Encrypt(path, iEnckey::ENC_FULL, passPhrase);
}

bool UEncFile::Encrypt(const char* path, iEnckey::EncryType type, const char* passPhrase)
{
    std::string encPath;
    FilePath2EncPath(path, encPath);
    UFile source;
    if (!source.Open(path, 0))
        return false;
    iEnckey head;
    const int32_t got = enc_format::ReadUpTo(source, head.Bytes(), enc_format::kHeaderSize);
    if (got < 0)
        return false;
    if (got >= 2 && head.IsEncryption())
        return true;

    EncOutputFile out;
    if (!out.Open(encPath.c_str()) || source.SeekToBegin() != 0)
        return false;
    uint32_t key[4] = {};
    if (type == iEnckey::ENC_FULL)
        enc_format::MakeKey(passPhrase, true, key);
    head.SetEncryption(type);
    if (!out.Write(head.Bytes(), enc_format::kHeaderSize))
        return false;

    std::vector<unsigned char> block(enc_format::kBlockSize);
    bool wroteBody = false;
    for (;;)
    {
        std::memset(block.data(), 0, block.size());
        const int32_t n = enc_format::ReadUpTo(source, block.data(), enc_format::kBlockSize);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        int32_t length = n;
        if (type == iEnckey::ENC_FULL)
        {
            length = static_cast<int32_t>(enc_format::RoundUp4(static_cast<uint32_t>(n)));
            enc_format::Encipher(block.data(), static_cast<uint32_t>(length), key);
        }
        if (!out.Write(block.data(), length))
            return false;
        wroteBody = true;
    }
    source.Close();
    if (!out.Commit())
        return false;
    // The encrypted file is complete and in place: only now may the source go.
    // An empty source gives a head-only file and stays.
    return !wroteBody || ::unlink(path) == 0;
}
