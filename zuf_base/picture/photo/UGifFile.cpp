/*
 * Loads a GIF into a UGifImage and spreads its palette indices into a buffer of 24-bit pixels,
 * which Decode then passes to the base class. The UGifImage is kept after loading because
 * WriteFile saves from it, so a save needs a successful ReadFile before it.
 */
#include "UGifFile.h"

#include "UAtomicFileReplace.h"
#include "UGifImage.h"

#include <cstring>

UGifFile::UGifFile() : m_nWidth(0), m_nHeight(0), m_pGif(nullptr) {}

UGifFile::~UGifFile()
{
    delete m_pGif;
}

bool UGifFile::ReadFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    delete m_pGif;
    m_pGif = new UGifImage;
    if (!m_pGif->Load(path))
    {
        // Without an image, WriteFile refuses instead of saving an empty one.
        delete m_pGif;
        m_pGif = nullptr;
        SetErrorCode(kDiskError);
        return false;
    }
    m_nWidth = m_pGif->Width();
    m_nHeight = m_pGif->Height();
    m_Dib.Reset(m_nWidth, m_nHeight, 24, nullptr);
    unsigned char* data = AllocBuffer(buffer, m_Dib.GetImageLen());
    if (data == nullptr)
        return false;
    // Pixels skipped below stay black, as do those whose index lies beyond the palette: Colour
    // then leaves its outputs alone.
    std::memset(data, 0, size_t(m_Dib.GetImageLen()));
    const int transparent = m_pGif->TransparentIndex();
    // The pointer moves 3 bytes per pixel, skipped ones included, and runs across row ends without
    // padding.
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x, data += 3)
        {
            const uint8_t index = m_pGif->Index(x, y);
            if (index != transparent)
                m_pGif->Colour(index, data[0], data[1], data[2]);
        }
    return true;
}

bool UGifFile::Decode(UBufferHandler& buffer)
{
    return TakeBufferPixels(buffer);
}

bool UGifFile::Encode(UBufferHandler& buffer)
{
    return CopyRgbPixels(buffer);
}

bool UGifFile::WriteFile(const char* path, UBufferHandler& /*buffer*/)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    if (m_pGif == nullptr)
    {
        SetErrorCode(kFailed);
        return false;
    }
    UAtomicFileReplace replace;
    if (!BeginReplace(replace, path))
        return false;
    // Save closes the file it writes, so FinishReplace gets no open file here.
    if (!m_pGif->Save(replace.TempPath()))
    {
        SetErrorCode(kFailed);
        return false;
    }
    return FinishReplace(replace);
}
