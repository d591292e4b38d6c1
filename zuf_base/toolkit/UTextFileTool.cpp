#include "UTextFileTool.h"

#include "FileBytes.h"
#include "UException.h"
#include "UFile.h"
#include "UGlobalCharsetCodec.h"
#include "UString.h"
#include "UStringArray.h"

#include <algorithm>
#include <cstring>

const char* const UTextFileTool::m_sReturnSymbol = "\r\n";

namespace
{
enum Encode : int32_t
{
    kEncodeLocal = 1,
    kEncodeUtf16LeMark = 2,
    kEncodeUtf16BeMark = 3,
    kEncodeUtf8Mark = 4,
    kEncodeUtf8NoMark = 5,
};

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr size_t kUtf8MarkSize = sizeof(kUtf8Mark) - 1;
constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD"; // U+FFFD

bool WriteBytes(UFile& file, const char* bytes, int32_t count)
{
    return file.Write(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes)), count) == count;
}

// The length of the GBK character at i, as the codec reads it: a lead byte
// takes a valid trail byte with it; any other byte stands alone.
size_t GbkCharSize(const std::string& bytes, size_t i)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x81 || lead == 0xFF || i + 1 >= bytes.size())
        return 1;
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

// A GBK character never grows past three UTF-8 bytes a byte: 0x80 (the euro
// sign) takes three, as does U+FFFD for a byte that cannot be mapped.
constexpr size_t kUtf8BytesPerGbkByte = 3;
// Converted a piece at a time so that a byte the codec cannot map costs a
// second pass over one piece only.
constexpr size_t kPieceBytes = 4096;

// Appends the UTF-8 of text (GBK without zero bytes) to out.
void AppendGbkAsUtf8(const std::string& text, std::string& out)
{
    std::string piece;
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t end = pos;
        while (end < text.size() && end - pos < kPieceBytes)
            end += GbkCharSize(text, end);
        piece.assign((end - pos) * kUtf8BytesPerGbkByte, '\0');
        const bool whole = UGlobalCharsetCodec::Convert("GBK", "UTF-8", piece.data(), static_cast<int>(piece.size()),
                                                        text.data() + pos, static_cast<int>(end - pos));
        const size_t produced = std::strlen(piece.c_str());
        out.append(piece.data(), produced);
        if (whole)
        {
            pos = end;
            continue;
        }
        // The codec stopped at a character it cannot map, after converting
        // every one before it into one code point each.
        const auto points = static_cast<size_t>(std::count_if(
            piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(produced),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        size_t bad = pos;
        for (size_t n = 0; n < points && bad < end; ++n)
            bad += GbkCharSize(text, bad);
        out += kReplacementUtf8;
        // Only the byte that stopped it is replaced: a lead byte's trail may
        // begin the next character.
        pos = bad + 1;
    }
}
} // namespace

int32_t UTextFileTool::ReadFile(const char* p_file_name, UStringArray& lines)
{
    ZUF_ASSERT(p_file_name);
    if (!p_file_name)
        return lines.size();
    std::string text;
    if (!ReadFileBytes(p_file_name, text) || text.empty())
        return lines.size();
    size_t start = text.compare(0, kUtf8MarkSize, kUtf8Mark) == 0 ? kUtf8MarkSize : 0;
    if (start == text.size())
        return lines.size();
    for (;;)
    {
        const size_t stop = text.find(m_sReturnSymbol, start);
        const std::string line = text.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        lines.insert(UString(line.c_str()), static_cast<int>(line.size()));
        if (stop == std::string::npos)
            break;
        start = stop + 2;
    }
    return lines.size();
}

bool UTextFileTool::WriteLine(UFile& file, const UString& text)
{
    if (text.Length() > 0 && !WriteBytes(file, text.CStr(), text.Length()))
        return false;
    return WriteBytes(file, m_sReturnSymbol, 2);
}

bool UTextFileTool::WriteLines(UFile& file, const UStringArray& lines)
{
    for (int i = 0; i < lines.size(); ++i)
        if (!WriteLine(file, UString(lines[i])))
            return false;
    return true;
}

bool UTextFileTool::IsUTF8File(const char* p_file_name)
{
    ZUF_ASSERT(p_file_name);
    std::string bytes;
    if (!p_file_name || !ReadFileBytes(p_file_name, bytes) || bytes.empty())
        return false;
    const int32_t code = DetectEncode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int64_t>(bytes.size()));
    return code == kEncodeUtf8Mark || code == kEncodeUtf8NoMark;
}

bool UTextFileTool::ToUTF8(std::string& out, const std::string& in, const std::string& encoding)
{
    return UGlobalCharsetCodec::Convert(encoding.c_str(), "UTF-8", out, in);
}

std::string UTextFileTool::TransToUTF8(const char* p_file_name, bool with_mark)
{
    ZUF_ASSERT(p_file_name);
    std::string bytes;
    if (!p_file_name || !ReadFileBytes(p_file_name, bytes))
        return std::string();
    bytes.resize(std::strlen(bytes.c_str()));
    std::string result = with_mark ? kUtf8Mark : "";
    result.reserve(result.size() + bytes.size() * kUtf8BytesPerGbkByte);
    AppendGbkAsUtf8(bytes, result);
    return result;
}

int32_t UTextFileTool::DetectEncode(const unsigned char* bytes, int64_t count)
{
    if (count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return kEncodeUtf16LeMark;
    if (count >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return kEncodeUtf16BeMark;
    if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return kEncodeUtf8Mark;
    return CheckUnicodeWithoutBom(bytes, count) ? kEncodeUtf8NoMark : kEncodeLocal;
}

bool UTextFileTool::CheckUnicodeWithoutBom(const unsigned char* bytes, int64_t count)
{
    if (count <= 0)
        return false;
    bool high = false;
    int open = 0; // continuation bytes still due
    for (int64_t i = 0; i < count; ++i)
    {
        const unsigned char b = bytes[i];
        high = high || b >= 0x80;
        if (open > 0)
        {
            if (b < 0x80 || b > 0xBF)
                return false;
            --open;
            continue;
        }
        if (b < 0x80)
            continue;
        if (b <= 0xBF)
            return false;
        open = b <= 0xDF ? 1 : b <= 0xEF ? 2 : b <= 0xF7 ? 3 : (b == 0xFC || b == 0xFD) ? 5 : 4;
    }
    return open == 0 && high;
}

int32_t replace(std::string& text, const std::string& pattern, const std::string& replacement)
{
    if (pattern.empty())
        return 0;
    int32_t count = 0;
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at))
    {
        text.replace(at, pattern.size(), replacement);
        at += replacement.size();
        ++count;
    }
    return count;
}
