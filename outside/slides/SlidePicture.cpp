/*
 * Loads a picture file whole and finds its kind and pixel size from the header alone, without
 * decoding the image. The path overload reads the bytes and passes them to the other one, which
 * tries PNG first and then JPEG. Both parsers read only m_Bytes and check its length before they
 * index into it.
 */
#include "SlidePicture.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
// Larger files are refused rather than read into memory.
constexpr std::streamoff kMaxPictureBytes = 256LL << 20;
// The largest value a JPEG's 16-bit size fields can hold, so in practice the limit restricts PNG
// files.
constexpr int kMaxSide = 65535;

// The caller makes sure that four bytes follow at. The casts through unsigned char keep bytes from
// 0x80 up from being sign-extended.
uint32_t BigEndian32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

unsigned BigEndian16(const std::string& b, size_t at)
{
    return static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 8 |
           static_cast<unsigned>(static_cast<unsigned char>(b[at + 1]));
}
} // namespace

bool SlidePicture::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1 and is refused here together with empty files.
    if (size <= 0 || size > kMaxPictureBytes)
        return false;
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size))
        return false;
    return Load(path, std::move(bytes));
}

bool SlidePicture::Load(const std::string& path, std::string bytes)
{
    // Clears what an earlier load left, so a reused object cannot report an old size. A refused
    // picture still keeps its new path and bytes.
    m_nWidth = 0;
    m_nHeight = 0;
    m_Kind.clear();
    m_Path = path;
    m_Bytes = std::move(bytes);
    if (ReadPngSize())
        m_Kind = "png";
    else if (ReadJpegSize())
        m_Kind = "jpeg";
    else
        return false;
    return m_nWidth > 0 && m_nHeight > 0 && m_nWidth <= kMaxSide && m_nHeight <= kMaxSide;
}

bool SlidePicture::ReadPngSize()
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // Signature, then the IHDR chunk: length, type, width, height.
    if (m_Bytes.size() < 24 || std::memcmp(m_Bytes.data(), kSignature, 8) != 0 ||
        m_Bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const uint32_t w = BigEndian32(m_Bytes, 16);
    const uint32_t h = BigEndian32(m_Bytes, 20);
    // Compared while still unsigned: a width of 0x80000000 would turn negative as an int.
    if (w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide))
        return false;
    m_nWidth = static_cast<int>(w);
    m_nHeight = static_cast<int>(h);
    return true;
}

// Walks the segments from the start marker to the first frame header. Reaching the end of the
// bytes without one is a failure.
bool SlidePicture::ReadJpegSize()
{
    const std::string& b = m_Bytes;
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= b.size())
    {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return false;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF)
        {
            ++at; // fill byte
            continue;
        }
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            at += 2;
            continue;
        }
        const unsigned length = BigEndian16(b, at + 2);
        // The length counts its own two bytes but not the marker. With at = 2 and length 16 the
        // next marker is at 2 + 2 + 16 = 20.
        if (length < 2 || at + 2 + length > b.size())
            return false;
        // A start of frame (not the DHT, JPG and DAC markers among them):
        // precision, height, width.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            // Seven bytes of length reach up to at + 8, the last byte of the width read below.
            if (length < 7)
                return false;
            m_nHeight = static_cast<int>(BigEndian16(b, at + 5));
            m_nWidth = static_cast<int>(BigEndian16(b, at + 7));
            return true;
        }
        if (marker == 0xDA || marker == 0xD9)
            return false; // the scan starts before any frame header
        at += 2 + length;
    }
    return false;
}
