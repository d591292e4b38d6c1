#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>

class UBufferHandler;
class UDIB;
class UJpgFile;

// How the RTF writer embeds pictures: as device-independent bitmaps (type
// 0), whose rows the writer puts out itself, or as JPEG data (type 1), which
// the strategy encodes one picture at a time.
class ZUF_BASE_EXPORT URtfPicStrategy
{
public:
    enum Type : int32_t
    {
        kBitmap = 0,
        kJpeg = 1
    };

    explicit URtfPicStrategy(int32_t type) : m_nType(type) {}
    virtual ~URtfPicStrategy();

    // The encoded bytes of the bitmap (null when the strategy encodes
    // nothing or the encoding failed); valid until ReleasePicBuffer.
    virtual const unsigned char* GetPicBuffer(UDIB& dib) = 0;
    // The byte count of the last encoding.
    virtual int32_t GetPicLen() = 0;
    virtual void ReleasePicBuffer() = 0;

    bool SaveAsBmp() const { return m_nType == kBitmap; }
    bool SaveAsJpg() const { return m_nType == kJpeg; }

    URtfPicStrategy(const URtfPicStrategy&) = delete;
    URtfPicStrategy& operator=(const URtfPicStrategy&) = delete;

protected:
    int32_t m_nType;
};

// Bitmaps: the writer puts the rows out itself, so there is nothing to encode.
class ZUF_BASE_EXPORT URtfPicAsBmpStrategy : public URtfPicStrategy
{
public:
    URtfPicAsBmpStrategy() : URtfPicStrategy(kBitmap) {}

    const unsigned char* GetPicBuffer(UDIB&) override { return nullptr; }
    int32_t GetPicLen() override { return 0; }
    void ReleasePicBuffer() override {}
};

// JPEG data through the photo files' JPEG coder (24- and 32-bit bitmaps).
class ZUF_BASE_EXPORT URtfPicAsJpgStrategy : public URtfPicStrategy
{
public:
    URtfPicAsJpgStrategy();
    ~URtfPicAsJpgStrategy() override;

    const unsigned char* GetPicBuffer(UDIB& dib) override;
    int32_t GetPicLen() override { return m_nLength; }
    void ReleasePicBuffer() override;

private:
    std::unique_ptr<UJpgFile> m_pJpgFile;
    std::unique_ptr<UBufferHandler> m_pBuffer;
    int32_t m_nLength = 0;
};
