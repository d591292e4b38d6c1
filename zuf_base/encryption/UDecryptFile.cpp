#include "UDecryptFile.h"

#include "EncFileFormat.h"
#include "EncOutputFile.h"
#include "UException.h"
#include "UFile.h"
#include "UPartContainer.h"
#include "UPathTool.h"
#include "UString.h"
#include "iEnckey.h"

#include <cstring>
#include <vector>

namespace
{
constexpr size_t kMaxPathChars = 255;

std::string FileNameOf(const std::string& path)
{
    const size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// The folder joined with the name, with a separator of the folder's style
// unless it already ends with one.
std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder + name;
    return folder + (folder[0] == '/' ? "/" : "\\") + name;
}

bool ReportOutputFailure(const std::string& outPath)
{
    const bool b_ret = false;
    ZUF_ASSERT_MSG(b_ret, ("UDecryptFile::DecryptFileHead error!\t" + outPath).c_str());
    return b_ret;
}
} // namespace

bool UDecryptFile::IsEncryption(const char* path)
{
    UFile file;
    if (path == nullptr || !file.Open(path, 0))
        return false;
    iEnckey head;
    return enc_format::ReadUpTo(file, head.Bytes(), 2) == 2 && head.IsEncryption();
}

bool UDecryptFile::DecryptFile(const char* path, const char* newExt, const char* passPhrase, const char* outFolder,
                               const char* newBaseName)
{
    if (path == nullptr)
        return false;
    std::string outPath = path;
    if (newBaseName != nullptr)
    {
        const std::string fileName = FileNameOf(outPath);
        const size_t dot = fileName.rfind('.');
        if (dot == std::string::npos)
        {
            outPath += newBaseName;
        }
        else
        {
            const std::string baseName = fileName.substr(0, dot);
            const size_t at = outPath.rfind(baseName);
            if (at != std::string::npos)
                outPath.replace(at, baseName.size(), newBaseName);
        }
    }
    if (outFolder != nullptr)
        outPath = Join(outFolder, FileNameOf(outPath));

    UFile input;
    char* transferred = nullptr;
    bool b_ret = UPartContainer::instance()->TransferPath(path, &transferred) && input.Open(transferred, 0);
    delete[] transferred;
    if (!b_ret)
    {
        ZUF_ASSERT_MSG(b_ret, (std::string("UDecryptFile::DecryptFile error!\t") + path).c_str());
        return false;
    }
    iEnckey head;
    if (enc_format::ReadUpTo(input, head.Bytes(), enc_format::kHeaderSize) != enc_format::kHeaderSize ||
        !head.IsEncryption())
        return true;
    const iEnckey::EncryType type = head.EncryptionType();
    if (type != iEnckey::ENC_HEAD && type != iEnckey::ENC_FULL)
        return true;

    const std::string ext = newExt == nullptr ? std::string() : std::string(newExt);
    const size_t dot = outPath.rfind('.');
    const size_t sep = outPath.find_last_of("/\\");
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep))
        outPath.replace(dot, std::string::npos, ext);
    else
        outPath += ext;
    if (outPath.size() > kMaxPathChars)
        return false;
    return type == iEnckey::ENC_HEAD ? DecryptFileHead(input, outPath) : DecryptFileFull(input, outPath, passPhrase);
}

bool UDecryptFile::DecryptFileHead(UFile& input, const std::string& outPath)
{
    EncOutputFile out;
    if (!out.Open(outPath.c_str()))
        return ReportOutputFailure(outPath);
    std::vector<unsigned char> block(enc_format::kBlockSize);
    for (;;)
    {
        const int32_t n = enc_format::ReadUpTo(input, block.data(), enc_format::kBlockSize);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!out.Write(block.data(), n))
            return false;
    }
    return out.Commit();
}

bool UDecryptFile::DecryptFileFull(UFile& input, const std::string& outPath, const char* passPhrase)
{
    EncOutputFile out;
    if (!out.Open(outPath.c_str()))
        return ReportOutputFailure(outPath);
    uint32_t key[4];
    enc_format::MakeKey(passPhrase, true, key);
    std::vector<unsigned char> block(enc_format::kBlockSize);
    for (;;)
    {
        std::memset(block.data(), 0, block.size());
        // Encryption cut the body at the same boundaries, so every read is
        // one enciphered block.
        const int32_t n = enc_format::ReadUpTo(input, block.data(), enc_format::kBlockSize);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        const uint32_t length = enc_format::RoundUp4(static_cast<uint32_t>(n));
        enc_format::Decipher(block.data(), length, key);
        if (!out.Write(block.data(), static_cast<int32_t>(length)))
            return false;
    }
    return out.Commit();
}
