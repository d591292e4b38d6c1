#include "UDcmTextCodec.h"

#include "DataElement.h"
#include "UDcmToolKit.h"
#include "UGlobalCharsetCodec.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The character sets that code extensions designate. kAscii stands for
// JIS X 0201 romaji too, which differs from ASCII only in two signs that
// every reader shows as ASCII.
enum Set
{
    kNoSet,
    kAscii,
    kLatin1,
    kLatin2,
    kLatin3,
    kLatin4,
    kCyrillic,
    kArabic,
    kGreek,
    kHebrew,
    kLatin5,
    kLatin9,
    kThai,
    kKatakana,
    kJis0208,
    kJis0212,
    kKsx1001,
    kGb2312,
};

// The iconv encoding a run of bytes of a set is converted from; null for
// ASCII, which is UTF-8 as it stands.
const char* EncodingOf(int set)
{
    switch (set)
    {
    case kLatin1: return "ISO-8859-1";
    case kLatin2: return "ISO-8859-2";
    case kLatin3: return "ISO-8859-3";
    case kLatin4: return "ISO-8859-4";
    case kCyrillic: return "ISO-8859-5";
    case kArabic: return "ISO-8859-6";
    case kGreek: return "ISO-8859-7";
    case kHebrew: return "ISO-8859-8";
    case kLatin5: return "ISO-8859-9";
    case kLatin9: return "ISO-8859-15";
    case kThai: return "TIS-620";
    case kKatakana: return "SHIFT_JIS";
    // The two Japanese sets of G0 are read in their EUC form.
    case kJis0208:
    case kJis0212: return "EUC-JP";
    case kKsx1001: return "EUC-KR";
    case kGb2312: return "GB2312";
    default: return nullptr;
    }
}

bool IsDoubleByte(int set)
{
    return set == kJis0208 || set == kJis0212 || set == kKsx1001 || set == kGb2312;
}

struct Designation
{
    const char* sequence;
    bool g0;
    int set;
};

// The escape sequences of the character sets above.
const Designation kDesignations[] = {
    {"\x1b(B", true, kAscii},     {"\x1b(J", true, kAscii},      {"\x1b)I", false, kKatakana},
    {"\x1b-A", false, kLatin1},   {"\x1b-B", false, kLatin2},    {"\x1b-C", false, kLatin3},
    {"\x1b-D", false, kLatin4},   {"\x1b-L", false, kCyrillic},  {"\x1b-G", false, kArabic},
    {"\x1b-F", false, kGreek},    {"\x1b-H", false, kHebrew},    {"\x1b-M", false, kLatin5},
    {"\x1b-b", false, kLatin9},   {"\x1b-T", false, kThai},      {"\x1b$B", true, kJis0208},
    {"\x1b$(D", true, kJis0212},  {"\x1b$)C", false, kKsx1001},  {"\x1b$)A", false, kGb2312},
};

struct InitialSets
{
    const char* number;
    int g1;
};

// What a first value "ISO 2022 IR <number>" (or "ISO_IR <number>")
// designates into G1; G0 starts as ASCII for every set. The Japanese
// double-byte sets need their escape sequence.
const InitialSets kInitialSets[] = {
    {"6", kNoSet},     {"100", kLatin1},   {"101", kLatin2},   {"109", kLatin3},  {"110", kLatin4},
    {"144", kCyrillic}, {"127", kArabic},  {"126", kGreek},    {"138", kHebrew},  {"148", kLatin5},
    {"203", kLatin9},  {"166", kThai},     {"13", kKatakana},  {"87", kNoSet},    {"159", kNoSet},
    {"149", kKsx1001}, {"58", kGb2312},
};

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Values(const char* text)
{
    std::vector<std::string> values;
    const std::string whole = text != nullptr ? text : "";
    size_t start = 0;
    for (;;)
    {
        const size_t end = whole.find('\\', start);
        values.push_back(Trimmed(whole.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            return values;
        start = end + 1;
    }
}

const char* DelimitersOf(UDcmTextCodec::Kind kind)
{
    switch (kind)
    {
    case UDcmTextCodec::Kind::kPersonName: return "\\^=";
    case UDcmTextCodec::Kind::kValues: return "\\";
    default: return "";
    }
}

// Bytes of one set, converted together.
class Run
{
public:
    explicit Run(std::string& out) : m_Out(out) {}

    bool Add(int set, const char* bytes, size_t count)
    {
        if (set != m_nSet && !Flush())
            return false;
        m_nSet = set;
        m_Bytes.append(bytes, count);
        return true;
    }

    bool Flush()
    {
        if (m_Bytes.empty())
            return true;
        const char* encoding = EncodingOf(m_nSet);
        if (encoding == nullptr)
            m_Out += m_Bytes;
        else
        {
            std::string converted;
            if (!UGlobalCharsetCodec::Convert(encoding, "UTF-8", converted, m_Bytes) || converted.empty())
                return false;
            m_Out += converted;
        }
        m_Bytes.clear();
        return true;
    }

private:
    std::string& m_Out;
    int m_nSet = kAscii;
    std::string m_Bytes;
};
} // namespace

UDcmTextCodec::UDcmTextCodec(const char* specificCharacterSet)
{
    const std::vector<std::string> values = Values(specificCharacterSet);
    const std::string& first = values.front();
    // The sets that stand alone take no extensions, whatever follows them.
    const bool standAlone = first == "ISO_IR 192" || first == "GB18030" || first == "GBK";
    m_bExtensions = !standAlone && (values.size() > 1 || first.rfind("ISO 2022 ", 0) == 0);
    if (!m_bExtensions)
    {
        m_strEncoding = UDcmToolKit::ConvertDcmCharsetToLocalCharsetString(first.c_str());
        // Files without the attribute (or with a term not known here) are
        // read as UTF-8, but only ASCII is written into them.
        m_bAsciiOnly = m_strEncoding == "UTF-8" && first != "ISO_IR 192";
        return;
    }
    m_nInitialG0 = kAscii;
    m_nInitialG1 = kNoSet;
    for (const char* prefix : {"ISO 2022 IR ", "ISO_IR "})
    {
        if (first.rfind(prefix, 0) != 0)
            continue;
        const std::string number = first.substr(std::strlen(prefix));
        for (const InitialSets& initial : kInitialSets)
            if (number == initial.number)
                m_nInitialG1 = initial.g1;
    }
}

bool UDcmTextCodec::ToUTF8(const std::string& text, Kind kind, std::string& utf8) const
{
    if (!m_bExtensions)
    {
        if (m_strEncoding == "UTF-8" || text.empty())
        {
            utf8 = text;
            return true;
        }
        std::string converted;
        if (!UGlobalCharsetCodec::Convert(m_strEncoding.c_str(), "UTF-8", converted, text) || converted.empty())
            return false;
        utf8 = converted;
        return true;
    }

    const char* delimiters = DelimitersOf(kind);
    int g0 = m_nInitialG0;
    int g1 = m_nInitialG1;
    std::string out;
    Run run(out);
    const size_t size = text.size();
    size_t i = 0;
    while (i < size)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == 0x1B)
        {
            const Designation* found = nullptr;
            for (const Designation& d : kDesignations)
                if (text.compare(i, std::strlen(d.sequence), d.sequence) == 0)
                    found = &d;
            if (found == nullptr)
                return false;
            (found->g0 ? g0 : g1) = found->set;
            i += std::strlen(found->sequence);
            continue;
        }
        if (byte >= 0x80)
        {
            if (g1 == kNoSet)
                return false;
            if (!IsDoubleByte(g1))
            {
                if (!run.Add(g1, &text[i], 1))
                    return false;
                ++i;
                continue;
            }
            if (i + 1 >= size || static_cast<unsigned char>(text[i + 1]) < 0x80 || !run.Add(g1, &text[i], 2))
                return false;
            i += 2;
            continue;
        }
        // Double-byte sets of G0 take their characters as pairs of the
        // graphic bytes; inside a pair no byte is a delimiter.
        if (IsDoubleByte(g0) && byte > 0x20 && byte < 0x7F)
        {
            const unsigned char second = i + 1 < size ? static_cast<unsigned char>(text[i + 1]) : 0;
            if (second <= 0x20 || second >= 0x7F)
                return false;
            char pair[3] = {};
            size_t count = 0;
            if (g0 == kJis0212)
                pair[count++] = static_cast<char>(0x8F);
            pair[count++] = static_cast<char>(byte | 0x80);
            pair[count++] = static_cast<char>(second | 0x80);
            if (!run.Add(g0, pair, count))
                return false;
            i += 2;
            continue;
        }
        if (!run.Add(kAscii, &text[i], 1))
            return false;
        ++i;
        // Control characters and delimiters end what escape sequences
        // designated.
        if (byte < 0x20 || (!IsDoubleByte(g0) && std::strchr(delimiters, byte) != nullptr && byte != 0))
        {
            g0 = m_nInitialG0;
            g1 = m_nInitialG1;
        }
    }
    if (!run.Flush())
        return false;
    utf8 = out;
    return true;
}

bool UDcmTextCodec::FirstValueToUTF8(const DcmFrmDataStruct::DataElement& element, Kind kind,
                                     std::string& utf8) const
{
    if (!m_bExtensions)
    {
        std::string value;
        return element.GetStringValue(0, value) && ToUTF8(value, kind, utf8);
    }
    const char* whole = element.GetText();
    std::string text;
    if (whole == nullptr || !ToUTF8(whole, kind, text))
        return false;
    if (kind != Kind::kText)
        text.erase(std::min(text.find('\\'), text.size()));
    const size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    if (kind == Kind::kValues)
        text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    utf8 = text;
    return true;
}

bool UDcmTextCodec::FromUTF8(const std::string& utf8, std::string& bytes) const
{
    if (m_bExtensions || m_bAsciiOnly)
    {
        // Without escape sequences only ASCII reads back as itself.
        for (char c : utf8)
            if (static_cast<unsigned char>(c) >= 0x80 || c == 0x1B)
                return false;
        bytes = utf8;
        return true;
    }
    if (m_strEncoding == "UTF-8" || utf8.empty())
    {
        bytes = utf8;
        return true;
    }
    std::string converted;
    if (!UGlobalCharsetCodec::Convert("UTF-8", m_strEncoding.c_str(), converted, utf8) || converted.empty())
        return false;
    // A conversion that lost something does not read back as the text.
    std::string back;
    if (!ToUTF8(converted, Kind::kText, back) || back != utf8)
        return false;
    bytes = converted;
    return true;
}
