#include "UVaveRgbFrameReader.h"

#include "UDcm2RgbUtil.h"

#include <QFile>

UVaveRgbFrameReader::UVaveRgbFrameReader(const std::vector<UVaveRgbChunk>* frameTable, int32_t frameByteSize,
                                         int32_t frameRate, UDcm2RgbUtil* conversion)
    : m_pFrameTable(frameTable), m_nFrameByteSize(frameByteSize), m_nFrameRate(frameRate),
      m_pConversion(conversion), m_pFile(new QFile())
{
}

UVaveRgbFrameReader::~UVaveRgbFrameReader()
{
    Close();
    delete m_pFile;
}

void UVaveRgbFrameReader::Close()
{
    if (m_pHeld)
    {
        m_pHeld.reset();
        m_pMapped = nullptr;
    }
    if (m_pMapped)
    {
        m_pFile->unmap(m_pMapped);
        m_pMapped = nullptr;
    }
    m_nMappedSize = 0;
    if (m_pFile->isOpen())
        m_pFile->close();
    m_Current = UVaveRgbChunk();
}

int64_t UVaveRgbFrameReader::ReadFrame(int32_t i, const unsigned char** data, int64_t* time)
{
    if (m_Current.m_strPath.empty() || i < m_Current.m_nFirstFrame || i > m_Current.m_nLastFrame)
    {
        Close();
        const std::vector<UVaveRgbChunk> table = m_pFrameTable ? *m_pFrameTable : std::vector<UVaveRgbChunk>();
        for (const UVaveRgbChunk& entry : table)
        {
            if (i < entry.m_nFirstFrame || i > entry.m_nLastFrame)
                continue;
            m_Current = entry;
            if (!entry.m_bGap && !entry.m_strPath.empty() && m_pConversion &&
                m_pConversion->WaitForConvertedFile(entry.m_strPath))
            {
                m_pHeld = m_pConversion->HeldChunk(entry.m_strPath);
                if (m_pHeld)
                {
                    // The frames' bytes are never written through.
                    m_pMapped = reinterpret_cast<unsigned char*>(const_cast<char*>(m_pHeld->data()));
                    m_nMappedSize = static_cast<int64_t>(m_pHeld->size());
                    break;
                }
                m_pFile->setFileName(QString::fromStdString(entry.m_strPath));
                if (m_pFile->open(QIODevice::ReadOnly))
                {
                    m_nMappedSize = m_pFile->size();
                    m_pMapped = m_nMappedSize > 0 ? m_pFile->map(0, m_nMappedSize) : nullptr;
                    if (!m_pMapped)
                        m_nMappedSize = 0;
                }
            }
            break;
        }
    }
    if (time)
        *time = int64_t(i) * m_nFrameRate;
    const int64_t offset = (int64_t(i) - m_Current.m_nFirstFrame) * m_nFrameByteSize;
    // A chunk shorter than its frames (a damaged folder) serves no frame
    // beyond its end.
    if (m_pMapped && m_nFrameByteSize > 0 && i >= m_Current.m_nFirstFrame && offset + m_nFrameByteSize <= m_nMappedSize)
    {
        if (data)
            *data = m_pMapped + offset;
        return m_nFrameByteSize;
    }
    if (data)
        *data = nullptr;
    return 0;
}

bool UVaveRgbFrameReader::IsFrameReady(int32_t i)
{
    if (!m_Current.m_strPath.empty() && i >= m_Current.m_nFirstFrame && i <= m_Current.m_nLastFrame)
        return true;
    if (!m_pFrameTable)
        return true;
    for (const UVaveRgbChunk& entry : *m_pFrameTable)
    {
        if (i < entry.m_nFirstFrame || i > entry.m_nLastFrame)
            continue;
        if (entry.m_bGap || entry.m_strPath.empty() || !m_pConversion)
            return true;
        return m_pConversion->GetChunkState(entry.m_strPath) != UDcm2RgbUtil::ChunkState::kComing;
    }
    return true;
}
