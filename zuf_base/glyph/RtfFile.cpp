/*
 * Collects text and picture references in a chain of fixed-size blocks and later writes them out
 * as one RTF stream. Text fills the current block and spills into the next, while a picture takes
 * a block of its own that holds the glyph pointer, a bitmap header if there is one, and the prefix
 * text. Pixels are loaded, adjusted and turned into hex digits only during OutPut, so a glyph must
 * stay alive until then. m_nCurrent and m_pCurrent must name the same block, and blocks beyond it
 * may hold leftovers from before a Reset.
 */
#include "RtfFile.h"

#include "UDIB.h"
#include "UException.h"
#include "UFile.h"
#include "UImagePrintParam.h"
#include "UImageProcess.h"
#include "UPictureGlyph.h"
#include "URtfPicStrategy.h"

#include <cstring>

namespace
{
// Layout of a picture block: the glyph pointer, the bitmap header (bitmap
// form only), the prefix text with its zero byte, the form, the kind.
constexpr size_t kGlyphOffset = 0;
constexpr size_t kHeaderOffset = 8;
constexpr size_t kBmpPrefixOffset = kHeaderOffset + RtfFile::BMP_HSZ;
constexpr size_t kJpgPrefixOffset = 8;
constexpr size_t kFormByte = 506;
constexpr unsigned char kBitmapForm = 0;
constexpr unsigned char kJpegForm = 1;
// The pointer must end before the header or the JPEG prefix begins. Both prefix areas end at the
// form byte, which leaves the JPEG prefix 506 - 8 = 498 bytes.
static_assert(sizeof(UPictureGlyph*) <= kHeaderOffset);
static_assert(kBmpPrefixOffset + RtfFile::kBmpPrefixCapacity == kFormByte);
static_assert(kJpgPrefixOffset + RtfFile::kJpgPrefixCapacity == kFormByte);
static_assert(kFormByte < RtfFile::kKindByte && RtfFile::kKindByte < RtfFile::kBlockSize);

// Both words are six bytes long, so ReplacePar can overwrite one with the other without moving
// text or changing a count.
const char kPar[] = "\\par\r\n";
const char kCell[] = "\\cell ";
constexpr size_t kParLength = 6;
static_assert(sizeof(kPar) == kParLength + 1 && sizeof(kCell) == kParLength + 1);

const char kNoPicture[] = "{\\par\\pard There is no picture data in the memory\\par ";
const char kPictureEnd[] = "}\r\n";

constexpr char kHexDigits[] = "0123456789abcdef";

// Writes the high half of a byte first, so 0x3C becomes "3c". The string is not cleared here: a
// caller that reuses it must do so between writes.
void AppendHex(std::string& out, const unsigned char* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        out += kHexDigits[bytes[i] >> 4];
        out += kHexDigits[bytes[i] & 0x0F];
    }
}

bool WriteAll(UFile& file, const void* data, size_t count)
{
    if (count == 0)
        return true;
    // The count is narrowed, so callers must keep it within int32_t. A short write counts as a
    // failure.
    const auto length = static_cast<int32_t>(count);
    return file.Write(static_cast<unsigned char*>(const_cast<void*>(data)), length) == length;
}

bool WriteAll(UFile& file, const std::string& text)
{
    return WriteAll(file, text.data(), text.size());
}

UPictureGlyph* GlyphOf(const RtfFile::RtfBolck& block)
{
    UPictureGlyph* glyph = nullptr;
    // A byte copy works at whatever alignment the buffer has.
    std::memcpy(&glyph, block.buffer + kGlyphOffset, sizeof(glyph));
    return glyph;
}

const char* PrefixOf(const RtfFile::RtfBolck& block)
{
    const size_t offset = block.buffer[kFormByte] == kJpegForm ? kJpgPrefixOffset : kBmpPrefixOffset;
    return reinterpret_cast<const char*>(block.buffer + offset);
}

int32_t ReadInt32(const unsigned char* p)
{
    // Low byte first, whatever the machine's own order: 80 02 00 00 gives 640.
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
} // namespace

RtfFile::RtfFile()
{
    m_Blocks.reserve(12);
    m_Blocks.push_back(new RtfBolck{});
    m_pCurrent = m_Blocks.front();
}

RtfFile::~RtfFile()
{
    for (RtfBolck* block : m_Blocks)
        delete block;
}

void RtfFile::AddText(const char* text)
{
    if (text != nullptr)
        AddText(text, std::strlen(text));
}

void RtfFile::AddText(const std::string& text)
{
    AddText(text.data(), text.size());
}

void RtfFile::AddText(const char* text, size_t length)
{
    while (length > 0)
    {
        // A text that exactly fills a block leaves the move to the next call. With 10 bytes of
        // room, a text of 25 puts 10 here and 15 in the next block.
        if (m_pCurrent->count >= kTextCapacity)
            GotoNextBlock();
        const size_t room = kTextCapacity - size_t(m_pCurrent->count);
        const size_t part = length < room ? length : room;
        std::memcpy(m_pCurrent->buffer + m_pCurrent->count, text, part);
        m_pCurrent->count += part;
        text += part;
        length -= part;
    }
}

void RtfFile::GotoNextBlock()
{
    if (m_nCurrent >= m_Blocks.size())
    {
        ZUF_ASSERT_MSG(false, "the current block lies beyond the last one");
        return;
    }
    // A block kept from before a Reset is used again, and must be zeroed first because stored
    // prefixes get their closing zero from the cleared buffer. The vector holds pointers, so its
    // growth does not move the blocks themselves.
    if (m_nCurrent + 1 == m_Blocks.size())
        m_Blocks.push_back(new RtfBolck{});
    else
        *m_Blocks[m_nCurrent + 1] = RtfBolck{};
    ++m_nCurrent;
    m_pCurrent = m_Blocks[m_nCurrent];
}

RtfFile::RtfBolck& RtfFile::StartPictureBlock(UPictureGlyph* glyph, bool jpeg)
{
    GotoNextBlock();
    RtfBolck& block = *m_pCurrent;
    std::memcpy(block.buffer + kGlyphOffset, &glyph, sizeof(glyph));
    block.buffer[kFormByte] = jpeg ? kJpegForm : kBitmapForm;
    block.buffer[kKindByte] = RTF_BITMAP_FLAG;
    // Counting the block as full makes the next AddText open a new one instead of writing over the
    // picture's fields.
    block.count = kTextCapacity;
    return block;
}

namespace
{
void StorePrefix(unsigned char* area, size_t capacity, const std::string& prefix, const UPictureGlyph* glyph)
{
    const std::string& text = glyph != nullptr ? prefix : std::string(kNoPicture);
    // A prefix that does not fit would lose its closing words; the writer's
    // prefixes are far shorter.
    ZUF_ASSERT(text.size() < capacity);
    // At least one byte of the area stays untouched; it is the zero that strlen relies on when the
    // prefix is written out.
    const size_t length = text.size() < capacity ? text.size() : capacity - 1;
    std::memcpy(area, text.data(), length);
}
} // namespace

void RtfFile::AddBmpPict(const std::string& prefix, const unsigned char* header, UPictureGlyph* glyph)
{
    RtfBolck& block = StartPictureBlock(glyph, false);
    // Without a header the area stays zero, which PrintRtfBmpPict reads as a width of 0 and so
    // writes no pixel data.
    if (header != nullptr)
        std::memcpy(block.buffer + kHeaderOffset, header, BMP_HSZ);
    StorePrefix(block.buffer + kBmpPrefixOffset, kBmpPrefixCapacity, prefix, glyph);
}

void RtfFile::AddJpgPict(const std::string& prefix, UPictureGlyph* glyph)
{
    RtfBolck& block = StartPictureBlock(glyph, true);
    StorePrefix(block.buffer + kJpgPrefixOffset, kJpgPrefixCapacity, prefix, glyph);
}

// Turns a paragraph mark at the end of the text into a cell mark. True does not prove a
// replacement: an empty text block, or a longer one with another ending, gives true as well.
bool RtfFile::ReplacePar()
{
    RtfBolck& current = *m_pCurrent;
    if (IsPictureBlock(current))
        return false;
    const size_t n = size_t(current.count);
    if (n >= kParLength)
    {
        unsigned char* tail = current.buffer + n - kParLength;
        if (std::memcmp(tail, kPar, kParLength) == 0)
            std::memcpy(tail, kCell, kParLength);
        return true;
    }
    if (n == 0)
        return true;

    // The six bytes straddle the previous block.
    if (m_nCurrent <= 1)
        return false;
    // With n = 2 this block must hold "\r\n" and the previous one must end in the m = 4 bytes
    // "\par"; they become "l " and "\cel". Both halves are compared before either is written, so a
    // mismatch changes nothing.
    const size_t m = kParLength - n;
    if (std::memcmp(current.buffer, kPar + m, n) != 0)
        return true;
    RtfBolck& previous = *m_Blocks[m_nCurrent - 1];
    if (IsPictureBlock(previous) || previous.count < m ||
        std::memcmp(previous.buffer + previous.count - m, kPar, m) != 0)
        return false;
    std::memcpy(previous.buffer + previous.count - m, kCell, m);
    std::memcpy(current.buffer, kCell + m, n);
    return true;
}

void RtfFile::Reset()
{
    // Only the first block is cleared now; the others stay allocated until GotoNextBlock reaches
    // them or the destructor frees them.
    m_nCurrent = 0;
    m_pCurrent = m_Blocks.front();
    *m_pCurrent = RtfBolck{};
}

// The first failure ends the output, and what was written before it stays in the file. Text in a
// block ends at its count or at an earlier zero byte.
bool RtfFile::OutPut(UFile& file)
{
    for (size_t i = 0; i <= m_nCurrent; ++i)
    {
        const RtfBolck& block = *m_Blocks[i];
        if (IsPictureBlock(block))
        {
            if (!PrintRtfPict(file, block))
                return false;
        }
        else if (!WriteAll(file, block.buffer, strnlen(reinterpret_cast<const char*>(block.buffer), block.count)))
            return false;
    }
    return true;
}

bool RtfFile::PrintRtfPict(UFile& file, const RtfBolck& block)
{
    UPictureGlyph* glyph = GlyphOf(block);
    if (glyph == nullptr)
    {
        // The stored note opens a group like a picture does; closing it
        // keeps the file's groups balanced.
        return WriteAll(file, PrefixOf(block), std::strlen(PrefixOf(block))) && WriteAll(file, kPictureEnd, 3);
    }
    if (glyph->FileName().empty())
        return false;

    // The pixels must be loaded before the copy is taken, and the inner scope ends the copy before
    // they are released. The result is kept in ok so that a failed write still reaches ReleaseDib.
    glyph->LoadDib();
    bool ok = false;
    {
        // The copy shares the glyph's pixels until the adjustment writes.
        UDIB copy(glyph->OriginalPicture());
        if (m_pImageParam != nullptr)
            UImageProcess::Adjust(m_pImageParam->m_nBrightness, m_pImageParam->m_nContrast,
                                  m_pImageParam->m_nSaturation, copy);
        ok = block.buffer[kFormByte] == kJpegForm ? PrintRtfJpgPict(file, block, copy)
                                                   : PrintRtfBmpPict(file, block, copy);
    }
    glyph->ReleaseDib();
    return ok;
}

bool RtfFile::PrintRtfBmpPict(UFile& file, const RtfBolck& block, const UDIB& dib)
{
    const char* prefix = PrefixOf(block);
    if (!WriteAll(file, prefix, std::strlen(prefix)))
        return false;

    const unsigned char* header = block.buffer + kHeaderOffset;
    // Offsets 4, 8 and 14 are the width, height and bit count of a standard bitmap info header.
    const int32_t width = ReadInt32(header + 4);
    const int32_t height = ReadInt32(header + 8);
    const int32_t bits = int32_t(header[14] | header[15] << 8);
    const unsigned char* pixels = dib.GetConstImageData();
    const int64_t rowBytes = int64_t(width) * bits / 8;
    // Rows are read with the stored header's sizes: a bitmap that changed
    // since (a file read with other sizes) has no rows to give.
    const bool hasData = pixels != nullptr && width > 0 && height > 0 && bits > 0 && bits <= 32 &&
                         dib.Width() == width && dib.Height() == height && dib.BitCount() == bits &&
                         rowBytes * height <= dib.GetImageLen();
    // Without usable rows the group is still closed, so the result is an empty picture and not a
    // failure.
    if (hasData)
    {
        std::string digits;
        AppendHex(digits, header, BMP_HSZ);
        if (!WriteAll(file, digits))
            return false;

        if (bits <= 8)
        {
            // The colour table goes between header and rows. It is a grey ramp, not the bitmap's
            // own table: at 8 bits it has 256 entries, and entry 200 is written as c8c8c800.
            digits.clear();
            for (int i = 0; i < (1 << bits); ++i)
            {
                const unsigned char entry[4] = {(unsigned char)i, (unsigned char)i, (unsigned char)i, 0};
                AppendHex(digits, entry, 4);
            }
            if (!WriteAll(file, digits))
                return false;
        }

        // Bitmap rows run bottom-up and are padded to four bytes.
        const int64_t paddedDigits = (rowBytes + 3) / 4 * 8;
        for (int32_t row = height - 1; row >= 0; --row)
        {
            digits.clear();
            AppendHex(digits, pixels + row * rowBytes, size_t(rowBytes));
            // At width 10 and 24 bits a row has 30 bytes, padded to 32: 60 digits come from the
            // pixels and 4 zeros fill up to 64. The source rows are read as packed, rowBytes
            // apart.
            digits.append(size_t(paddedDigits - rowBytes * 2), '0');
            if (!WriteAll(file, digits))
                return false;
        }
    }
    return WriteAll(file, kPictureEnd, 3);
}

bool RtfFile::PrintRtfJpgPict(UFile& file, const RtfBolck& block, UDIB& dib)
{
    const char* prefix = PrefixOf(block);
    if (!WriteAll(file, prefix, std::strlen(prefix)))
        return false;

    if (dib.GetConstImageData() != nullptr && m_pStrategy != nullptr)
    {
        const unsigned char* data = m_pStrategy->GetPicBuffer(dib);
        const int32_t length = m_pStrategy->GetPicLen();
        bool ok = true;
        std::string digits;
        // A failed write ends the loop instead of returning, so that the strategy's buffer is
        // released first. A null buffer writes no digits and is not a failure.
        for (int32_t done = 0; data != nullptr && ok && done < length;)
        {
            // Working in pieces limits the digit string to twice kJpgPieceBytes, however long the
            // picture is.
            const int32_t part = length - done < int32_t(kJpgPieceBytes) ? length - done : int32_t(kJpgPieceBytes);
            digits.clear();
            AppendHex(digits, data + done, size_t(part));
            ok = WriteAll(file, digits);
            done += part;
        }
        m_pStrategy->ReleasePicBuffer();
        if (!ok)
            return false;
    }
    return WriteAll(file, kPictureEnd, 3);
}
