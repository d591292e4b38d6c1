#pragma once

// One fuzz input for the DICOM library's file side: the bytes as a file,
// walked and parsed, every element read (texts, numbers, bytes, sequence
// items), the pixel data bound and its first frames decoded and copied as
// stored, and the file rewritten with new identity values. A rewrite that
// succeeds must parse again with the new values. Shared by the fuzz program
// and the regression test that replays its corpus and findings.

#include "BinaryElement.h"
#include "DataElement.h"
#include "DataItem.h"
#include "Dataset.h"
#include "DcmInterfaceFactory.h"
#include "DcmValueType.h"
#include "IDcmFileParse.h"
#include "PixelDataElement.h"
#include "SequenceElement.h"
#include "UDcmTextCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace dicom_fuzz
{
// Frames are decoded only into buffers up to this size.
constexpr int kFrameCapacity = 1 << 20;

inline void ReadElement(DcmFrmDataStruct::DataElement* element, std::vector<DcmFrmDataStruct::DataItem*>& pending)
{
    using namespace DcmFrmDataStruct;
    element->GetTag();
    element->HasValue();
    const int type = element->GetValueType();
    const unsigned long count = std::min<unsigned long>(element->GetValueCount(), 16);
    const char* text = element->GetText();
    if (text != nullptr && type != kValueText)
        std::abort();
    std::string value;
    uint16_t u16 = 0;
    int16_t s16 = 0;
    uint32_t u32 = 0;
    int32_t s32 = 0;
    uint64_t u64 = 0;
    int64_t s64 = 0;
    float f32 = 0;
    double f64 = 0;
    for (unsigned long i = 0; i <= count; ++i)
    {
        element->GetStringValue(i, value);
        element->GetUInt16(i, u16);
        element->GetInt16(i, s16);
        element->GetUInt32(i, u32);
        element->GetInt32(i, s32);
        element->GetUInt64(i, u64);
        element->GetInt64(i, s64);
        element->GetFloat32(i, f32);
        element->GetFloat64(i, f64);
    }
    if (BinaryElement* binary = element->ToBinary())
    {
        unsigned char chunk[64];
        uint32_t got = 0;
        const uint32_t length = binary->GetLength();
        binary->ReadChunk(chunk, sizeof(chunk), got, 0);
        if (got > sizeof(chunk))
            std::abort();
        if (length > 8)
            binary->ReadChunk(chunk, sizeof(chunk), got, length - 8);
        binary->ReadChunk(chunk, sizeof(chunk), got, length);
    }
    if (SequenceElement* sequence = element->ToSequence())
        for (DataItem* item : sequence->GetItems())
            pending.push_back(item);
}

inline void ReadPixels(DcmFrmDataStruct::Dataset* dataset, std::vector<unsigned char>& buffer)
{
    using namespace DcmFrmDataStruct;
    DataElement* element = dataset->FindElement(0x7FE00010u);
    PixelDataElement* pixels = element ? element->ToPixelData() : nullptr;
    if (pixels == nullptr)
        return;
    std::string syntax;
    if (DataElement* uid = dataset->FindElement(0x00020010u))
        uid->GetStringValue(0, syntax);
    pixels->Bind(dataset, "1.2.840.10008.1.2.4.50");
    if (!pixels->Bind(dataset, syntax.c_str()))
        return;
    std::vector<unsigned char> scratch;
    const int frames = std::min(pixels->GetFrameCount(), 2);
    for (int index = 0; index < frames; ++index)
    {
        // A frame the checks refuse is never decoded.
        const bool fits = pixels->CheckFrame(index);
        int length = 0;
        if (pixels->GetFrame24(index, buffer.data(), kFrameCapacity, length) && (length > kFrameCapacity || !fits))
            std::abort();
        pixels->Bind(dataset, nullptr);
        if (pixels->GetFrame8(index, buffer.data(), kFrameCapacity, length) && (length > kFrameCapacity || !fits))
            std::abort();
        if (pixels->GetFrame16(index, buffer.data(), kFrameCapacity, length) && (length > kFrameCapacity || !fits))
            std::abort();
        if (pixels->GetFrame48(index, buffer.data(), kFrameCapacity, length) && (length > kFrameCapacity || !fits))
            std::abort();
        if (pixels->GetStoredFrame(index, buffer.data(), 4096, length, nullptr, nullptr, scratch) && length > 4096)
            std::abort();
    }
}

// `folder` is a folder of the caller's for the input and the rewrite.
inline void RunDicomFileInput(const uint8_t* data, size_t size, const std::string& folder)
{
    const std::string path = folder + "/input.dcm";
    const std::string rewritten = folder + "/rewritten.dcm";
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            std::abort();
        if (size > 0 && std::fwrite(data, 1, size, file) != size)
            std::abort();
        std::fclose(file);
    }
    std::remove(rewritten.c_str());

    std::unique_ptr<IDcmFileParse> parse(DcmInterfaceFactory::GetInstance()->CreateFileParse(path.c_str(), 1));
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    if (!parse || !parse->ReadDataset(&dataset, 0))
        return;
    std::vector<DcmFrmDataStruct::DataItem*> pending{dataset};
    // A bound on the work for inputs of very many elements.
    size_t budget = 20000;
    while (!pending.empty() && budget > 0)
    {
        DcmFrmDataStruct::DataItem* item = pending.back();
        pending.pop_back();
        item->FindElement(0x00100020u);
        const size_t count = item->GetElementCount();
        for (size_t i = 0; i < count && budget > 0; ++i, --budget)
            ReadElement(item->GetElementAt(i), pending);
    }
    std::vector<unsigned char> buffer(kFrameCapacity);
    ReadPixels(dataset, buffer);

    const std::vector<DcmFrmDataStruct::TagValuePair> identity = {
        {0x00100020u, "FUZZ"}, {0x00080018u, "2.25.1"}, {0x0020000Du, "2.25.2"}, {0x0020000Eu, "2.25.3"}};
    if (parse->WriteFile(rewritten.c_str(), identity))
    {
        std::unique_ptr<IDcmFileParse> again(
            DcmInterfaceFactory::GetInstance()->CreateFileParse(rewritten.c_str(), 1));
        DcmFrmDataStruct::Dataset* written = nullptr;
        if (!again || !again->ReadDataset(&written, 0))
            std::abort();
        DcmFrmDataStruct::DataElement* id = written->FindElement(0x00100020u);
        std::string value;
        if (id == nullptr || !id->GetStringValue(0, value) || value != "FUZZ")
            std::abort();
    }

    // The same in UTF-8, every text converted from its character set: what
    // is written reads again, as UTF-8, with the id outside ASCII.
    std::remove(rewritten.c_str());
    std::vector<DcmFrmDataStruct::TagValuePair> utf8Identity = identity;
    utf8Identity[0].m_strValue = "F\xC3\x9CZZ";
    IDcmFileParse::WriteOptions inUTF8;
    inUTF8.inUTF8 = true;
    if (parse->WriteFile(rewritten.c_str(), utf8Identity, inUTF8))
    {
        std::unique_ptr<IDcmFileParse> again(
            DcmInterfaceFactory::GetInstance()->CreateFileParse(rewritten.c_str(), 1));
        DcmFrmDataStruct::Dataset* written = nullptr;
        if (!again || !again->ReadDataset(&written, 0))
            std::abort();
        DcmFrmDataStruct::DataElement* charset = written->FindElement(0x00080005u);
        DcmFrmDataStruct::DataElement* id = written->FindElement(0x00100020u);
        std::string set;
        std::string value;
        if (charset == nullptr || !charset->GetStringValue(0, set) || set != "ISO_IR 192" || id == nullptr ||
            !UDcmTextCodec(set.c_str()).FirstValueToUTF8(*id, UDcmTextCodec::Kind::kValues, value) ||
            value != utf8Identity[0].m_strValue)
            std::abort();
    }
}
} // namespace dicom_fuzz
