#include "XmlSupport.h"

#include "UCharsetCodec.h"
#include "UGlobalCharsetCodec.h"
#include "UXMLCHStringTransducer.h"
#include "UAtomicFileReplace.h"
#include "UFolderTemporaries.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <system_error>

namespace zuf_xml
{
namespace
{
constexpr char16_t kReplacement = 0xFFFD;

bool IsSurrogate(unsigned int u)
{
    return u >= 0xD800 && u <= 0xDFFF;
}

bool CodecIsUtf8(const UCharsetCodec* codec)
{
    // Without a codec the answer is false, so the four-byte paths that depend on it stay off.
    return codec != nullptr && std::strcmp(codec->CurrentCode(), "UTF-8") == 0;
}

// A UTF-8 character of four bytes as a code point; 0 when it is not a valid
// one beyond the basic plane.
unsigned int DecodeUtf8Four(const unsigned char* p)
{
    // F0 9F 98 80 gives 0x1F000 | 0x600 | 0 = 0x1F600. The caller must have made sure that four
    // bytes are there; the range test turns overlong forms and values above 0x10FFFF into 0.
    unsigned int cp = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    return (cp >= 0x10000 && cp <= 0x10FFFF) ? cp : 0;
}
} // namespace

std::u16string LocalToUtf16(const char* text, ByteRule rule, std::size_t maxUnits)
{
    std::u16string out;
    if (text == nullptr)
        return out;
    const UCharsetCodec* codec = UGlobalCharsetCodec::Instance()->CharsetCodec();
    const bool utf8 = CodecIsUtf8(codec);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // Each pass consumes one character of n bytes and appends one unit, or two for a surrogate
    // pair, until the zero byte or the unit limit.
    while (*p != 0 && out.size() < maxUnits)
    {
        int n = codec != nullptr ? codec->CharSize(reinterpret_cast<const char*>(p)) : 1;
        // A size below 1 would leave p where it is and the loop would never end.
        if (n < 1)
            n = 1;
        // A character never runs over the terminating zero.
        for (int i = 1; i < n; ++i)
        {
            if (p[i] == 0)
            {
                // Stepping the full n would jump over the zero and read past the text. A cut-off
                // character keeps only the bytes before the zero; if one is left, it is mapped as
                // a single byte.
                n = i;
                break;
            }
        }

        if (n == 1)
        {
            const unsigned int b = *p;
            char16_t unit = static_cast<char16_t>(b);
            // Under Peripheral the bytes 0x20 to 0x7F keep their value and bypass the codec; under
            // Codec they are mapped too. With no codec, ASCII passes unchanged and higher bytes
            // become U+FFFD.
            if (codec != nullptr && (rule == ByteRule::Codec || b < 0x20 || b >= 0x80))
                unit = codec->ToUnicode(b);
            else if (codec == nullptr && b >= 0x80)
                unit = kReplacement;
            out.push_back(unit == 0 || IsSurrogate(unit) ? kReplacement : unit);
        }
        else if (n <= 3 && codec != nullptr)
        {
            const char16_t unit = codec->ToUnicode(codec->Widen(reinterpret_cast<const char*>(p)));
            // An unmapped character must not end the text early.
            out.push_back(unit == 0 || IsSurrogate(unit) ? kReplacement : unit);
        }
        else if (n == 4 && utf8)
        {
            // Beyond the basic plane: the codec maps one unit per character,
            // so the pair is made here (names of people use such characters).
            const unsigned int cp = DecodeUtf8Four(p);
            if (cp == 0)
            {
                out.push_back(kReplacement);
            }
            else if (out.size() + 2 <= maxUnits)
            {
                // For 0x1F600 the offset is 0xF600: its upper ten bits, 0x3D, give D83D and its
                // lower ten, 0x200, give DE00.
                out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            }
            else
            {
                // Only one unit is left and a pair needs two, so the text ends one unit short of
                // the limit rather than with half a pair.
                break;
            }
        }
        else
        {
            // Four-byte characters of a code page other than UTF-8, and anything longer, become
            // one U+FFFD for the whole character.
            out.push_back(kReplacement);
        }
        p += n;
    }
    return out;
}

// Runs for exactly count units: a zero unit does not stop it and is copied as a zero byte, so
// callers that want text up to a terminator must pass the shorter count.
std::string Utf16ToLocal(const char16_t* units, std::size_t count)
{
    std::string out;
    if (units == nullptr)
        return out;
    const UCharsetCodec* codec = UGlobalCharsetCodec::Instance()->CharsetCodec();
    const bool utf8 = CodecIsUtf8(codec);
    for (std::size_t i = 0; i < count; ++i)
    {
        const unsigned int u = units[i];
        if (u < 0x80)
        {
            out.push_back(static_cast<char>(u));
            continue;
        }
        if (IsSurrogate(u))
        {
            // A pair is joined only for UTF-8: D83D DE00 becomes 0x1F600 and is written as F0 9F
            // 98 80. In another code page each half fails this test on its own pass, so one such
            // character yields two '?'.
            if (utf8 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            {
                const unsigned int cp = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
                out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
                out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                // The low half is already used up; without this step it would be read again as a
                // lone surrogate and add a '?'.
                ++i;
            }
            else
            {
                out.push_back('?');
            }
            continue;
        }
        // The code packs the character's bytes with the first one highest, so 0xC4E3 is written as
        // C4, then E3. Its size decides whether one, two or three bytes go out.
        const unsigned int code = codec != nullptr ? codec->UnicodeToCharset(static_cast<char16_t>(u)) : 0;
        if (code == 0)
        {
            // A zero byte would cut the rest of the text off.
            out.push_back('?');
        }
        else if (code > 0xFFFF)
        {
            out.push_back(static_cast<char>((code >> 16) & 0xFF));
            out.push_back(static_cast<char>((code >> 8) & 0xFF));
            out.push_back(static_cast<char>(code & 0xFF));
        }
        else if (code > 0xFF)
        {
            out.push_back(static_cast<char>((code >> 8) & 0xFF));
            out.push_back(static_cast<char>(code & 0xFF));
        }
        else
        {
            out.push_back(static_cast<char>(code));
        }
    }
    return out;
}

std::string FromXerces(const char16_t* text)
{
    std::string local;
    if (text == nullptr || text[0] == 0)
        return local;
    // Every code page the process uses keeps ASCII as it is: names and
    // numbers, most of what documents hold, need no converter.
    const char16_t* unit = text;
    while (*unit != 0 && *unit < 0x80)
        ++unit;
    // The scan reached the end, so the text is pure ASCII and each unit narrows to one byte
    // without loss. One higher unit sends the whole text through the converter.
    if (*unit == 0)
        return std::string(text, unit);
    const std::string utf8 = UXMLCHStringTransducer::XMLChToString(text);
    if (utf8.empty())
        return local;
    UGlobalCharsetCodec::Instance()->ConvertToCurrent("UTF-8", local, utf8);
    return local;
}

namespace
{
// "<name>.<16 lower-case hex digits>.tmp": a temporary file of the writer's
// earlier naming.
bool IsEarlierTemporaryOf(const char* entry, const std::string& name)
{
    const std::size_t length = std::strlen(entry);
    constexpr std::size_t kDigits = 16;
    constexpr const char kEnd[] = ".tmp";
    // The length is compared first: once it fits, the reads at fixed offsets below stay inside the
    // entry. For the name "a.xml" a match has 5 + 1 + 16 + 4 = 26 characters.
    if (length != name.size() + 1 + kDigits + (sizeof(kEnd) - 1) || name.compare(0, name.size(), entry, name.size()) != 0 ||
        entry[name.size()] != '.' || std::strcmp(entry + length - (sizeof(kEnd) - 1), kEnd) != 0)
        return false;
    for (std::size_t i = name.size() + 1; i < name.size() + 1 + kDigits; ++i)
        if (!((entry[i] >= '0' && entry[i] <= '9') || (entry[i] >= 'a' && entry[i] <= 'f')))
            return false;
    return true;
}
} // namespace

void RemoveKilledWriteLeftovers(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return;
    UAtomicFileReplace::RemoveLeftovers(path);
    const std::string text(path);
    const std::size_t slash = text.rfind('/');
    // "a.xml" is looked for in ".", "/a.xml" in "/", and "d/a.xml" in "d".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : text.substr(0, slash));
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    UFolderTemporaries::ForEach(folder, [&](int dirFd, const char* entry) {
        struct stat st;
        // The name is tested first, so other entries cost no system call. The status is taken
        // relative to the open folder and without following links, so a link fails the
        // regular-file test and stays.
        if (IsEarlierTemporaryOf(entry, name) && ::fstatat(dirFd, entry, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            ::unlinkat(dirFd, entry, 0);
    });
}

bool MakeDirForFullPathFileName(const char* path)
{
    if (path == nullptr)
        return false;
    const std::size_t len = std::strlen(path);
    if (len == 0 || len > 255)
        return false;
    const char* slash = std::strrchr(path, '/');
    // A file directly under the root, such as "/a.xml", is refused like a name without a slash.
    if (slash == nullptr || slash == path)
        return false;
    const std::filesystem::path folder(std::string(path, static_cast<std::size_t>(slash - path)));
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return true;
    std::filesystem::create_directories(folder, ec);
    // The return value of create_directories is no use here, as it is also false when the folder
    // already exists; the error code and a second look at the folder decide.
    return !ec && std::filesystem::is_directory(folder, ec);
}

std::string DeclaredChineseEncoding(const char* bytes, std::size_t count)
{
    if (bytes == nullptr)
        return {};
    std::string head(bytes, count < kDeclarationSniffBytes ? count : kDeclarationSniffBytes);
    // A byte-order mark decides the encoding by itself.
    if (head.size() >= 2 && ((head[0] == '\xEF' && head[1] == '\xBB') || (head[0] == '\xFE' && head[1] == '\xFF') ||
                             (head[0] == '\xFF' && head[1] == '\xFE')))
        return {};
    // The white space after "<?xml" is required, so that "<?xml-stylesheet" is not taken for a
    // declaration.
    if (head.compare(0, 5, "<?xml") != 0 || head.size() < 6 ||
        !(head[5] == ' ' || head[5] == '\t' || head[5] == '\r' || head[5] == '\n'))
        return {};
    const std::size_t end = head.find("?>");
    if (end == std::string::npos)
        return {};
    // Cutting at "?>" keeps the search below from finding the word "encoding" in the document's
    // content. A declaration that does not close within the sniffed bytes counts as naming
    // nothing.
    head.resize(end);

    std::size_t pos = head.find("encoding");
    if (pos == std::string::npos)
        return {};
    pos += 8;
    auto skipSpace = [&]() {
        while (pos < head.size() && (head[pos] == ' ' || head[pos] == '\t' || head[pos] == '\r' || head[pos] == '\n'))
            ++pos;
    };
    skipSpace();
    if (pos >= head.size() || head[pos] != '=')
        return {};
    ++pos;
    skipSpace();
    if (pos >= head.size() || (head[pos] != '"' && head[pos] != '\''))
        return {};
    const char quote = head[pos++];
    // The closing quote must be of the same kind as the opening one.
    const std::size_t close = head.find(quote, pos);
    if (close == std::string::npos)
        return {};
    std::string name = head.substr(pos, close - pos);
    // Encoding names ignore case, so encoding='gb2312' is compared as GB2312 and returns "GBK".
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');

    static const char* const kGbkNames[] = {"GBK", "CP936", "MS936", "WINDOWS-936", "GB2312", "EUC-CN", "CSGB2312", "X-GBK"};
    for (const char* n : kGbkNames)
        if (name == n)
            return "GBK";
    // Kept apart from GBK because GB18030 also has four-byte characters, which a GBK converter
    // cannot read.
    if (name == "GB18030")
        return "GB18030";
    return {};
}
} // namespace zuf_xml
