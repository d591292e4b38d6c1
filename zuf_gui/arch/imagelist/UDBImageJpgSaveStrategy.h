#pragma once

#include "UDBImageSaveStrategy.h"
#include "UDataSet.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <memory>
#include <vector>

class UJpgThumbnailElement;
class ULock;

// Keeps each bitmap as one record of a tagged data set, a JPEG file (or the
// raw pixels of 8-bit bitmaps, or of every bitmap when raw is set), up to a
// byte budget that evicts the oldest records first; every request decodes a
// new bitmap that lives until it is given back or the strategy goes. The
// bitmaps handed out may be given back from another thread.
class ZUF_GUI_EXPORT UDBImageJpgSaveStrategy : public UDBImageSaveStrategy
{
public:
    // A record: bits per pixel (1 byte), width and height (2 bytes each),
    // the payload length (4 bytes), little-endian, then the payload.
    static constexpr int HEADER_LEN = 9;
    struct RecordHeader
    {
        uint8_t bits;
        uint16_t width;
        uint16_t height;
        uint32_t length;
    };

    explicit UDBImageJpgSaveStrategy(bool raw = false);
    ~UDBImageJpgSaveStrategy() override;

    UDIB* FindElement(const char* name) override;
    // A bitmap whose record cannot be built is not kept; the bitmap given is
    // destroyed either way.
    void InsertElement(UDIB* dib, const char* name) override;
    void DeleteDib(const char* name) override;
    void DeleteDib(const UDIB* dib) override;
    void InsertDib(UDIB* dib) override;
    void ClearBuffer() override;

    void SetMaxBytes(int32_t bytes) { mMaxBytes = bytes; }
    int32_t GetMaxBytes() const { return mMaxBytes; }
    bool IsRaw() const { return mRaw; }
    int HandedOutCount() const;
    // The records' bytes with the decoded pixels they keep.
    uint32_t RecordBytes() { return mRecords.GetDataLength(); }
    int RecordCount();

    static void AssembleData(const RecordHeader& header, const unsigned char* payload, unsigned char* record);
    static RecordHeader DisassembleData(const unsigned char* record);

private:
    UJpgThumbnailElement* BuildRecord(const UDIB* dib, const char* tag);
    void InsertImage(UJpgThumbnailElement* element);
    UDIB* GetDIBFromSingleElement(UJpgThumbnailElement* element);

    std::vector<UDIB*> mHandedOut;
    UDataSet mRecords;
    UDataSet mSpareSet;
    int32_t mMaxBytes = 0x1000000;
    bool mRaw;
    std::unique_ptr<ULock> m_pLock;
};

static_assert(UDBImageJpgSaveStrategy::HEADER_LEN == 1 + 2 + 2 + 4, "the record header is 9 bytes");
