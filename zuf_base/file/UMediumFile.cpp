#include "UMediumFile.h"

#include "FsErrorCode.h"

#include <cstring>

UMediumFile::UMediumFile() : m_szName{}, m_nError(FS_ERR_NONE), m_hFile(-1)
{
}

UMediumFile::UMediumFile(const UMediumFile& other) : UMediumFile()
{
    std::memcpy(m_szName, other.m_szName, sizeof(m_szName));
    m_nError = other.m_nError;
}

UMediumFile& UMediumFile::operator=(const UMediumFile& other)
{
    if (this != &other)
    {
        std::memcpy(m_szName, other.m_szName, sizeof(m_szName));
        m_nError = other.m_nError;
    }
    return *this;
}

UMediumFile::~UMediumFile() = default;
