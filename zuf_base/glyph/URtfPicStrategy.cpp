/*
 * Encodes one bitmap at a time as JPEG into a buffer the strategy keeps, so the bytes handed out
 * last only until the next GetPicBuffer, ReleasePicBuffer or destruction.
 */
#include "URtfPicStrategy.h"

#include "UBufferHandler.h"
#include "UDIB.h"
#include "UJpgFile.h"

URtfPicStrategy::~URtfPicStrategy() = default;

URtfPicAsJpgStrategy::URtfPicAsJpgStrategy()
    : URtfPicStrategy(kJpeg), m_pJpgFile(std::make_unique<UJpgFile>()), m_pBuffer(std::make_unique<UBufferHandler>())
{
}

URtfPicAsJpgStrategy::~URtfPicAsJpgStrategy()
{
    ReleasePicBuffer();
}

const unsigned char* URtfPicAsJpgStrategy::GetPicBuffer(UDIB& dib)
{
    ReleasePicBuffer();
    m_pJpgFile->SetDib(dib);
    // Both failure exits leave the length at 0, because the release above cleared it and it is set
    // only once there are bytes to return.
    if (!m_pJpgFile->GetJpgData(*m_pBuffer))
        return nullptr;
    auto* bytes = static_cast<const unsigned char*>(m_pBuffer->GetPtr());
    if (bytes == nullptr)
        return nullptr;
    m_nLength = m_pJpgFile->GetJpgDataLen();
    return bytes;
}

void URtfPicAsJpgStrategy::ReleasePicBuffer()
{
    m_pBuffer->ReleasePtr();
    m_pBuffer->Free();
    m_nLength = 0;
    // The coder shares the caller's pixels until it is given others.
    m_pJpgFile->SetDib(UDIB());
}
