/*
 * Fills the private-information block from a dataset through a chain of small helpers. Both
 * readers ask Double or LowByte for one value at a time; these get its text from Text, which tries
 * the ordinary string lookup first and falls back to splitting the raw bytes in TextFromBytes. An
 * empty text counts as a missing value and ends the reader with false. The block is written value
 * by value, so after a failure it holds a mix of new and earlier contents.
 */
#include "VavePrivateTags.h"

#include "BinaryElement.h"
#include "Dataset.h"
#include "UGetDataFromDataset.h"

#include <algorithm>

#include <cstdlib>
#include <string>

namespace
{
// Private values of a file in implicit VR arrive as bytes: their text is
// the same as in explicit VR. Longer values than a colour table's are not
// texts these attributes hold.
constexpr uint32_t kMaxImplicitText = 64 * 1024;

// Picks value number index out of a backslash-separated byte string and strips its padding. For
// index 1 of "10\20 " the search leaves start at 3, end falls back to the size 6, and "20 " is
// trimmed to "20". False when there are fewer values or when only padding is left.
bool TextFromBytes(DcmFrmDataStruct::Dataset& dataset, uint32_t tag, int index, std::string& text)
{
    DcmFrmDataStruct::DataElement* element = dataset.FindElement(tag);
    DcmFrmDataStruct::BinaryElement* binary = element ? element->ToBinary() : nullptr;
    // The length is checked before the buffer is allocated, so an oversized element costs no
    // memory.
    if (!binary || binary->GetLength() == 0 || binary->GetLength() > kMaxImplicitText)
        return false;
    std::string bytes(binary->GetLength(), '\0');
    uint32_t count = 0;
    if (!binary->ReadChunk(reinterpret_cast<unsigned char*>(bytes.data()), binary->GetLength(), count, 0))
        return false;
    // The read may deliver fewer bytes than the element's length; cutting to count keeps the
    // unfilled rest out of the last value.
    bytes.resize(count);
    size_t start = 0;
    for (int i = 0; i < index; ++i)
    {
        start = bytes.find('\\', start);
        if (start == std::string::npos)
            return false;
        ++start;
    }
    // The last value has no separator after it: find then gives npos, which min turns into the end
    // of the string.
    const size_t end = std::min(bytes.find('\\', start), bytes.size());
    text = bytes.substr(start, end - start);
    // The explicit length 2 keeps the zero byte in the set; built from the literal alone, the
    // string would end before it and zero padding would stay.
    const size_t first = text.find_first_not_of(std::string(" \0", 2));
    const size_t last = text.find_last_not_of(std::string(" \0", 2));
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    return !text.empty();
}

// A value's text, when the attribute has that value (0-based index).
bool Text(DcmFrmDataStruct::Dataset& dataset, uint32_t tag, int index, std::string& text)
{
    text = UGetDataFromDataset::GetStringFromDataset(dataset, tag, index);
    return !text.empty() || TextFromBytes(dataset, tag, index, text);
}

// A text that does not start with a number gives 0 and still counts as present; value stays
// untouched only when there is no text.
bool Double(DcmFrmDataStruct::Dataset& dataset, uint32_t tag, int index, double& value)
{
    std::string text;
    if (!Text(dataset, tag, index, text))
        return false;
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

// A decimal integer's low byte; out-of-range texts saturate before the cut
// instead of overflowing.
bool LowByte(DcmFrmDataStruct::Dataset& dataset, uint32_t tag, int index, uint8_t& value)
{
    std::string text;
    if (!Text(dataset, tag, index, text))
        return false;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    // Going through the unsigned type makes the cut well defined for negative numbers: 511 and -1
    // both give 255, and 256 gives 0.
    value = static_cast<uint8_t>(static_cast<unsigned long long>(number) & 0xFF);
    return true;
}
} // namespace

bool ReadVaveColorMapTags(UVavePrivateInfo& info, DcmFrmDataStruct::Dataset& dataset)
{
    for (int i = 0; i < 256; ++i)
    {
        // The three channels advance together, so a green value missing at index 200 leaves red
        // filled up to 200, and green and blue up to 199.
        if (!LowByte(dataset, 0x8FF16036, i, info.m_Red[i]) || !LowByte(dataset, 0x8FF16037, i, info.m_Green[i]) ||
            !LowByte(dataset, 0x8FF16038, i, info.m_Blue[i]))
            return false;
    }
    if (!Double(dataset, 0x8FF16031, 0, info.m_dOverallGain))
        return false;
    for (int j = 0; j < 8; ++j)
    {
        if (!Double(dataset, 0x8FF16034, j, info.m_dFirstGainSet[j]))
            return false;
    }
    return Double(dataset, 0x8FF16030, 0, info.m_dMapSelector);
}

bool ReadVaveQuantTags(UVavePrivateInfo& info, DcmFrmDataStruct::Dataset& dataset)
{
    // Only the presence of this value matters; its text is not looked at further.
    std::string present;
    if (!Text(dataset, 0x9EF10060, 0, present))
        return false;
    for (int j = 0; j < 8; ++j)
    {
        if (!Double(dataset, 0x9EF16002, j, info.m_dSecondGainSet[j]))
            return false;
    }
    return Double(dataset, 0x9EF16001, 0, info.m_dMapOffsetIn) &&
           Double(dataset, 0x9EF16001, 1, info.m_dMapOffsetOut) && Double(dataset, 0x9EF16004, 0, info.m_dMapSlope) &&
           Double(dataset, 0x9EF16003, 0, info.m_dGainConstant);
}
