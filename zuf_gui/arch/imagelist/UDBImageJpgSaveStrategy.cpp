#include "UDBImageJpgSaveStrategy.h"

#include "UBufferHandler.h"
#include "UDIB.h"
#include "UException.h"
#include "UJpgFile.h"
#include "UJpgThumbnailElement.h"
#include "ULock.h"
#include "UStringIDTag.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
void ReportJpgStrategy(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}
} // namespace

UDBImageJpgSaveStrategy::UDBImageJpgSaveStrategy(bool raw)
    : mRecords(STR_IDTAG, ENTITY_ELEMENT), mSpareSet(STR_IDTAG, ENTITY_ELEMENT), mRaw(raw),
      m_pLock(std::make_unique<ULock>())
{
    mSpareSet.SetElementThreshold(6);
}

UDBImageJpgSaveStrategy::~UDBImageJpgSaveStrategy()
{
    for (UDIB* dib : mHandedOut)
        delete dib;
    mHandedOut.clear();
    mRecords.Clear();
    mSpareSet.Clear();
}

void UDBImageJpgSaveStrategy::AssembleData(const RecordHeader& header, const unsigned char* payload,
                                           unsigned char* record)
{
    record[0] = header.bits;
    record[1] = static_cast<unsigned char>(header.width & 0xFF);
    record[2] = static_cast<unsigned char>(header.width >> 8);
    record[3] = static_cast<unsigned char>(header.height & 0xFF);
    record[4] = static_cast<unsigned char>(header.height >> 8);
    for (int i = 0; i < 4; ++i)
        record[5 + i] = static_cast<unsigned char>((header.length >> (8 * i)) & 0xFF);
    if (payload != nullptr && header.length > 0)
        std::copy(payload, payload + header.length, record + HEADER_LEN);
}

UDBImageJpgSaveStrategy::RecordHeader UDBImageJpgSaveStrategy::DisassembleData(const unsigned char* record)
{
    RecordHeader header{};
    header.bits = record[0];
    header.width = static_cast<uint16_t>(record[1] | (record[2] << 8));
    header.height = static_cast<uint16_t>(record[3] | (record[4] << 8));
    header.length = 0;
    for (int i = 0; i < 4; ++i)
        header.length |= static_cast<uint32_t>(record[5 + i]) << (8 * i);
    return header;
}

UJpgThumbnailElement* UDBImageJpgSaveStrategy::BuildRecord(const UDIB* dib, const char* tag)
{
    if (dib == nullptr)
    {
        ReportJpgStrategy("dib");
        return nullptr;
    }
    RecordHeader header{};
    header.bits = static_cast<uint8_t>(dib->BitCount());
    header.width = static_cast<uint16_t>(dib->Width());
    header.height = static_cast<uint16_t>(dib->Height());
    std::vector<unsigned char> record;
    if (mRaw || dib->BitCount() == 8)
    {
        const unsigned char* pixels = dib->GetConstImageData();
        const int length = dib->GetImageLen();
        if (pixels == nullptr || length <= 0)
            return nullptr;
        header.length = static_cast<uint32_t>(length);
        record.resize(HEADER_LEN + header.length);
        AssembleData(header, pixels, record.data());
    }
    else
    {
        UJpgFile jpg;
        jpg.SetQuality(100);
        jpg.SetDib(*dib);
        UBufferHandler encoded;
        if (!jpg.Encode(encoded))
        {
            // Without its JPEG bytes the record could only decode through
            // nothing later: it is not made.
            ReportJpgStrategy("false");
            return nullptr;
        }
        const auto* bytes = static_cast<const unsigned char*>(encoded.GetPtr());
        const size_t length = jpg.GetJpgDataLen() > 0 ? static_cast<size_t>(jpg.GetJpgDataLen()) : encoded.Size();
        if (bytes == nullptr || length == 0)
        {
            encoded.ReleasePtr();
            encoded.Free();
            ReportJpgStrategy("false");
            return nullptr;
        }
        header.length = static_cast<uint32_t>(length);
        record.resize(HEADER_LEN + header.length);
        AssembleData(header, bytes, record.data());
        encoded.ReleasePtr();
        encoded.Free();
    }
    const UStringIDTag id(tag);
    USingleElement source(STR_IDTAG, &id, 0);
    if (source.SetElement(&id, static_cast<uint32_t>(record.size()), record.data()) <= 0)
        return nullptr;
    auto* element = new UJpgThumbnailElement(&source);
    if (element->GetDataLength() != record.size())
    {
        delete element;
        return nullptr;
    }
    return element;
}

void UDBImageJpgSaveStrategy::InsertImage(UJpgThumbnailElement* element)
{
    if (element == nullptr)
        return;
    int64_t total = mRecords.GetDataLength();
    while (total + element->GetLength() > static_cast<int64_t>(mMaxBytes) && !mRecords.IsEmpty())
    {
        UElement* oldest = mRecords.HeadElement();
        if (oldest == nullptr)
            break;
        total -= oldest->GetLength();
        UElement* picked = mRecords.PickElement(oldest->GetIDTag());
        delete picked;
    }
    mRecords.InsertElement(element);
}

void UDBImageJpgSaveStrategy::InsertElement(UDIB* dib, const char* name)
{
    UJpgThumbnailElement* element = name != nullptr ? BuildRecord(dib, name) : nullptr;
    if (element == nullptr)
        ReportJpgStrategy("p_jte");
    else
        InsertImage(element);
    delete dib;
}

UDIB* UDBImageJpgSaveStrategy::GetDIBFromSingleElement(UJpgThumbnailElement* element)
{
    UBufferHandler* stored = element->GetBufHandler();
    const auto* record = static_cast<const unsigned char*>(stored->GetPtr());
    if (record == nullptr || element->GetDataLength() < static_cast<uint32_t>(HEADER_LEN))
    {
        stored->ReleasePtr();
        ReportJpgStrategy("ptr");
        return nullptr;
    }
    const RecordHeader header = DisassembleData(record);
    UDIB* dib = nullptr;
    if (mRaw || header.bits == 8)
    {
        const int64_t expected = UDIB::ImageLength(header.width, header.height, header.bits);
        if (expected == static_cast<int64_t>(header.length))
            dib = new UDIB(header.height, header.width, header.bits, record + HEADER_LEN);
        stored->ReleasePtr();
        return dib;
    }
    stored->ReleasePtr();
    UBufferHandler* decoded = element->GetDibBufHandler(static_cast<int>(header.length), HEADER_LEN);
    if (decoded == nullptr)
        return nullptr;
    const auto* pixels = static_cast<const unsigned char*>(decoded->GetPtr());
    // A JPEG decodes to 24 bits a pixel whatever the bitmap's depth was.
    if (pixels != nullptr &&
        static_cast<int64_t>(decoded->Size()) >= UDIB::ImageLength(header.width, header.height, 24))
        dib = new UDIB(header.height, header.width, 24, pixels);
    decoded->ReleasePtr();
    return dib;
}

UDIB* UDBImageJpgSaveStrategy::FindElement(const char* name)
{
    if (name == nullptr)
        return nullptr;
    UStringIDTag tag(name);
    auto* element = dynamic_cast<UJpgThumbnailElement*>(mRecords.FindElement(&tag));
    return element != nullptr ? GetDIBFromSingleElement(element) : nullptr;
}

void UDBImageJpgSaveStrategy::DeleteDib(const char* name)
{
    if (name == nullptr)
        return;
    UStringIDTag tag(name);
    mRecords.DeleteElement(&tag);
}

void UDBImageJpgSaveStrategy::InsertDib(UDIB* dib)
{
    if (dib == nullptr)
        return;
    std::lock_guard<ULock> guard(*m_pLock);
    mHandedOut.push_back(dib);
}

void UDBImageJpgSaveStrategy::DeleteDib(const UDIB* dib)
{
    std::lock_guard<ULock> guard(*m_pLock);
    const auto found = std::find(mHandedOut.begin(), mHandedOut.end(), dib);
    if (found == mHandedOut.end())
        return;
    delete *found;
    mHandedOut.erase(found);
}

int UDBImageJpgSaveStrategy::HandedOutCount() const
{
    std::lock_guard<ULock> guard(*m_pLock);
    return static_cast<int>(mHandedOut.size());
}

int UDBImageJpgSaveStrategy::RecordCount()
{
    int n = 0;
    for (UElement* e = mRecords.HeadElement(); e != nullptr; e = mRecords.NextElement())
        ++n;
    return n;
}

void UDBImageJpgSaveStrategy::ClearBuffer()
{
    mRecords.Clear();
    mSpareSet.Clear();
}
