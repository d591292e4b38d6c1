#include "EncOutputFile.h"

EncOutputFile::~EncOutputFile()
{
    if (m_bOpen)
        m_File.Close();
}

bool EncOutputFile::Open(const char* target)
{
    // Open an existing file (the temporary one) for writing and empty it.
    constexpr unsigned short kWriteEmptied = 0x0201;
    if (target == nullptr || !m_Replace.Prepare(target))
        return false;
    m_bOpen = m_File.Open(m_Replace.TempPath(), kWriteEmptied);
    return m_bOpen;
}

bool EncOutputFile::Write(const unsigned char* bytes, int32_t n)
{
    return m_bOpen && m_File.Write(const_cast<unsigned char*>(bytes), n) == n;
}

bool EncOutputFile::Commit()
{
    if (!m_bOpen)
        return false;
    const bool flushed = m_File.Flush();
    m_bOpen = false;
    const bool closed = m_File.Close();
    return flushed && closed && m_Replace.Commit();
}
