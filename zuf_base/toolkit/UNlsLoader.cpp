#include "UNlsLoader.h"

#include "LargeBufPool.h"
#include "NLSTranslate.h"
#include "UBufferHandler.h"
#include "UException.h"
#include "FileBytes.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace
{
// NLSSetup refuses bytes without a whole pair and keeps the table it had, a
// table that refers to the block this loader would then reuse or free.
bool HoldsPair(const std::string& bytes)
{
    return std::count(bytes.begin(), bytes.end(), '\0') >= 2;
}
} // namespace

UNlsLoader::UNlsLoader() : m_pHandler(std::make_unique<UBufferHandler>()), m_pBlock(nullptr), m_nBlockSize(0) {}

UNlsLoader::~UNlsLoader()
{
    FreeBlock();
}

UNlsLoader* UNlsLoader::Instance()
{
    static UNlsLoader instance;
    return &instance;
}

bool UNlsLoader::LoadNlsFile(const char* nls_file_name)
{
    ZUF_ASSERT(nls_file_name);
    if (!nls_file_name)
        return false;
    // The installed table refers to the kept block, so the file is read
    // whole elsewhere first: a failed read must leave that block alone.
    std::string bytes;
    if (!ReadFileBytes(nls_file_name, bytes))
        return false;
    const size_t file_size = bytes.size();
    if (!(file_size > 0))
    {
        ZUF_ASSERT(file_size > 0);
        return false;
    }
    // The translation table counts its bytes in 32 bits.
    if (file_size > UINT_MAX)
    {
        ZUF_ASSERT_MSG(false, "NLS file larger than 4 GiB");
        return false;
    }
    const auto length = static_cast<uint64_t>(file_size);
    if (!HoldsPair(bytes))
    {
        ZUF_ASSERT_MSG(false, "NLS file holds no text pair");
        return false;
    }
    return Install(bytes.data(), length);
}

bool UNlsLoader::Install(const char* bytes, uint64_t length)
{
    if (m_pBlock && length <= m_nBlockSize)
    {
        std::memset(m_pBlock, 0, m_nBlockSize);
        std::memcpy(m_pBlock, bytes, length);
        NLSSetup(m_pBlock, static_cast<unsigned>(length));
        return true;
    }

    auto handler = std::make_unique<UBufferHandler>();
    Lalloc(handler.get(), length, 1, __FILE__, __LINE__);
    if (!handler->Allocated())
        return false; // reported by the pools; the installed table stays
    auto* block = static_cast<char*>(handler->GetPtr());
    std::memcpy(block, bytes, length);
    NLSSetup(block, static_cast<unsigned>(length));

    // Only now does nothing refer to the old block any more.
    FreeBlock();
    m_pHandler = std::move(handler);
    m_pBlock = block;
    m_nBlockSize = length;
    return true;
}

void UNlsLoader::FreeBlock()
{
    m_pHandler->Free();
    m_pBlock = nullptr;
    m_nBlockSize = 0;
}

void UNlsLoader::ResetForTesting()
{
    NLSResetForTesting();
    Instance()->FreeBlock();
}
