#include "UUecFile.h"

#include "EncFileFormat.h"
#include "UException.h"
#include "iEnckey.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

UUecFile::UUecFile(const char* passPhrase) : m_strPassPhrase(passPhrase == nullptr ? "" : passPhrase)
{
}

UUecFile::~UUecFile()
{
    delete[] m_pContent;
}

int64_t UUecFile::GetLength()
{
    return m_nPlainLength;
}

bool UUecFile::Decipher()
{
    const int64_t fileLength = UFile::GetLength();
    // Length and position are 32-bit.
    if (fileLength <= enc_format::kHeaderSize - 1 || fileLength > INT32_MAX)
        return false;
    delete[] m_pContent;
    m_pContent = nullptr;
    m_nPlainLength = static_cast<int32_t>(fileLength - enc_format::kHeaderSize);
    m_nPosition = 0;
    m_pContent = new (std::nothrow) unsigned char[static_cast<size_t>(m_nPlainLength) + 1];
    if (m_pContent == nullptr)
        return false;

    // The encrypted bytes come through the plain file's own Read.
    auto readRaw = [this](unsigned char* buffer, int32_t count)
    {
        int32_t total = 0;
        while (total < count)
        {
            const int32_t n = UFile::Read(buffer + total, count - total);
            if (n <= 0)
                break;
            total += n;
        }
        return total;
    };
    iEnckey head;
    if (readRaw(head.Bytes(), enc_format::kHeaderSize) != enc_format::kHeaderSize ||
        !head.IsEncryption())
        return false;
    switch (head.EncryptionType())
    {
    case iEnckey::ENC_HEAD:
        ZUF_ASSERT(false);
        return readRaw(m_pContent, m_nPlainLength) == m_nPlainLength;
    case iEnckey::ENC_FULL:
    {
        uint32_t key[4];
        enc_format::MakeKey(m_strPassPhrase.c_str(), true, key);
        std::vector<unsigned char> block(enc_format::kBlockSize);
        int32_t filled = 0;
        for (;;)
        {
            std::memset(block.data(), 0, block.size());
            const int32_t n = readRaw(block.data(), enc_format::kBlockSize);
            if (n <= 0)
                break;
            const uint32_t length = enc_format::RoundUp4(static_cast<uint32_t>(n));
            enc_format::Decipher(block.data(), length, key);
            const int32_t take = std::min(static_cast<int32_t>(length), m_nPlainLength - filled);
            std::memcpy(m_pContent + filled, block.data(), static_cast<size_t>(take));
            filled += take;
        }
        return filled == m_nPlainLength;
    }
    default:
        return false;
    }
}

int32_t UUecFile::Read(unsigned char* buf, int32_t count)
{
    ZUF_ASSERT(NULL != buf);
    if (buf == nullptr)
        return 0;
    if (!m_bDeciphered)
    {
        m_bDeciphered = Decipher();
        if (!m_bDeciphered)
            return 0;
    }
    if (count <= 0 || m_nPosition < 0 || m_nPosition >= m_nPlainLength)
        return 0;
    const int32_t n = std::min(count, m_nPlainLength - m_nPosition);
    std::memcpy(buf, m_pContent + m_nPosition, static_cast<size_t>(n));
    m_nPosition += n;
    return n;
}

int32_t UUecFile::Write(unsigned char*, int32_t)
{
    ZUF_ASSERT(false);
    return 0;
}

int64_t UUecFile::Seek(int64_t offset, int16_t origin)
{
    ZUF_ASSERT(false);
    int64_t position = 0;
    switch (origin)
    {
    case 0:
        position = offset;
        break;
    case 1:
        position = int64_t(m_nPosition) + offset;
        break;
    case 2:
        position = int64_t(m_nPlainLength) - offset;
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
    m_nPosition = static_cast<int32_t>(std::clamp<int64_t>(position, INT32_MIN, INT32_MAX));
    return m_nPosition;
}

int64_t UUecFile::SeekToBegin()
{
    m_nPosition = 0;
    return 0;
}

int64_t UUecFile::SeekToEnd()
{
    ZUF_ASSERT(false);
    m_nPosition = m_nPlainLength;
    return m_nPosition;
}
