#include "UGlobalCharsetCodec.h"

#include "UException.h"
#include "UGB18030Codec.h"
#include "UGB2312Codec.h"
#include "UGBKCodec.h"
#include "UJISx0208Codec.h"
#include "UPerThread.h"
#include "UUTF8Codec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <strings.h>

namespace
{
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The name iconv knows an encoding by. JIS X 0208 in its EUC form, the form
// the JIS codec works in, is EUC-JP to the C library.
const char* IconvName(const char* name)
{
    if (strcasecmp(name, "JIS0208") == 0)
        return "EUC-JP";
    return name;
}

// Names under which the C library offers code page 936.
bool IsCp936(const char* name)
{
    for (const char* alias : {"GBK", "CP936", "MS936", "WINDOWS-936"})
        if (strcasecmp(name, alias) == 0)
            return true;
    return false;
}

// Code page 936 maps 0xFE50..0xFEA0 (the unused trail 0x7F left out) to the
// private-use characters U+E815..U+E864 in order; the C library's GBK lacks
// these rows, so the conversion supplies them.
constexpr char16_t kCp936PrivateFirst = 0xE815;
constexpr char16_t kCp936PrivateLast = 0xE864;

bool Cp936PrivateToUnicode(unsigned char lead, unsigned char trail, char16_t* unit)
{
    if (lead != 0xFE || trail < 0x50 || trail > 0xA0 || trail == 0x7F)
        return false;
    *unit = static_cast<char16_t>(kCp936PrivateFirst + (trail - 0x50) - (trail > 0x7F ? 1 : 0));
    return true;
}

bool UnicodeToCp936Private(char16_t unit, unsigned char bytes[2])
{
    if (unit < kCp936PrivateFirst || unit > kCp936PrivateLast)
        return false;
    int trail = 0x50 + (unit - kCp936PrivateFirst);
    if (trail >= 0x7F)
        ++trail;
    bytes[0] = 0xFE;
    bytes[1] = static_cast<unsigned char>(trail);
    return true;
}

enum class Status
{
    Done,
    OutputFull,
    Invalid,
};

// One conversion pass between two named encodings. It can be resumed after
// the output ran full, with more room, where it stopped.
class Conversion
{
public:
    Conversion(const char* from, const char* to)
        : m_From(IconvName(from)), m_To(IconvName(to)), m_bFromCp936(IsCp936(from)), m_bToCp936(IsCp936(to))
    {
        m_Main = iconv_open(m_To, m_From);
    }

    ~Conversion()
    {
        for (iconv_t cd : {m_Main, m_ToTarget, m_FromSource})
            if (cd != kNoConverter)
                iconv_close(cd);
    }

    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    bool IsOpen() const { return m_Main != kNoConverter; }

    Status Run(const char** in, size_t* inLeft, char** out, size_t* outLeft)
    {
        while (*inLeft > 0)
        {
            char* ip = const_cast<char*>(*in);
            const size_t result = iconv(m_Main, &ip, inLeft, out, outLeft);
            const int error = errno;
            *in = ip;
            if (result != static_cast<size_t>(-1))
                return Status::Done;
            if (error == E2BIG)
                return Status::OutputFull;
            if (error != EILSEQ)
                return Status::Invalid; // incomplete input
            const Status supplied = Supply(in, inLeft, out, outLeft);
            if (supplied != Status::Done)
                return supplied;
        }
        return Status::Done;
    }

    // Writes what a stateful target needs to return to its initial state.
    Status Finish(char** out, size_t* outLeft)
    {
        if (iconv(m_Main, nullptr, nullptr, out, outLeft) == static_cast<size_t>(-1))
            return errno == E2BIG ? Status::OutputFull : Status::Invalid;
        return Status::Done;
    }

private:
    // The converter stopped at a character it cannot map: one of the code
    // page 936 rows it lacks, or something truly unmappable.
    Status Supply(const char** in, size_t* inLeft, char** out, size_t* outLeft)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(*in);
        char16_t unit = 0;
        if (m_bFromCp936 && *inLeft >= 2 && Cp936PrivateToUnicode(bytes[0], bytes[1], &unit))
        {
            const Status emitted = EmitUnit(unit, out, outLeft);
            if (emitted == Status::Done)
            {
                *in += 2;
                *inLeft -= 2;
            }
            return emitted;
        }
        if (m_bToCp936)
        {
            // Decode the one source character into a single UTF-16 unit.
            if (m_FromSource == kNoConverter)
                m_FromSource = iconv_open("UTF-16LE", m_From);
            if (m_FromSource == kNoConverter)
                return Status::Invalid;
            iconv(m_FromSource, nullptr, nullptr, nullptr, nullptr);
            char utf16[2];
            char* op = utf16;
            size_t ol = sizeof(utf16);
            char* ip = const_cast<char*>(*in);
            size_t il = *inLeft;
            iconv(m_FromSource, &ip, &il, &op, &ol);
            unsigned char target[2];
            if (ol == 0 && ip != *in &&
                UnicodeToCp936Private(static_cast<char16_t>(static_cast<unsigned char>(utf16[0]) |
                                                            (static_cast<unsigned char>(utf16[1]) << 8)),
                                      target))
            {
                if (*outLeft < 2)
                    return Status::OutputFull;
                std::memcpy(*out, target, 2);
                *out += 2;
                *outLeft -= 2;
                *in = ip;
                *inLeft = il;
                return Status::Done;
            }
        }
        return Status::Invalid;
    }

    Status EmitUnit(char16_t unit, char** out, size_t* outLeft)
    {
        unsigned char target[2];
        if (m_bToCp936 && UnicodeToCp936Private(unit, target))
        {
            if (*outLeft < 2)
                return Status::OutputFull;
            std::memcpy(*out, target, 2);
            *out += 2;
            *outLeft -= 2;
            return Status::Done;
        }
        if (m_ToTarget == kNoConverter)
            m_ToTarget = iconv_open(m_To, "UTF-16LE");
        if (m_ToTarget == kNoConverter)
            return Status::Invalid;
        iconv(m_ToTarget, nullptr, nullptr, nullptr, nullptr);
        char utf16[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        char* ip = utf16;
        size_t il = sizeof(utf16);
        char* op = *out;
        size_t ol = *outLeft;
        if (iconv(m_ToTarget, &ip, &il, &op, &ol) == static_cast<size_t>(-1))
            return errno == E2BIG ? Status::OutputFull : Status::Invalid;
        *out = op;
        *outLeft = ol;
        return Status::Done;
    }

    const char* m_From;
    const char* m_To;
    bool m_bFromCp936;
    bool m_bToCp936;
    iconv_t m_Main = kNoConverter;
    iconv_t m_ToTarget = kNoConverter;   // UTF-16LE to the target, for supplied rows
    iconv_t m_FromSource = kNoConverter; // the source to UTF-16LE, for supplied rows
};

bool IsUtf16LE(const char* name)
{
    return strcasecmp(name, "UTF-16LE") == 0;
}

// Byte length of a text form input: the bytes before the terminating zero
// byte or, for UTF-16LE, the 16-bit units before the zero unit times two;
// never more than limit bytes.
size_t TextLength(const char* from, const char* in, size_t limit)
{
    if (!IsUtf16LE(from))
        return strnlen(in, limit);
    size_t bytes = 0;
    while (bytes + 1 < limit && (in[bytes] != '\0' || in[bytes + 1] != '\0'))
        bytes += 2;
    return bytes;
}

// The output buffer of ConvertText, one per thread.
struct ConversionBuffer
{
    std::string text;
};

// The text form: grows the output by the input length up to eleven times it.
bool ConvertText(const char* from_code, const char* to_code, std::string& out, const char* p_str_in, size_t limit)
{
    ZUF_ASSERT(p_str_in);
    if (p_str_in == nullptr)
        return false;
    ZUF_ASSERT(from_code && to_code);
    if (from_code == nullptr || to_code == nullptr)
        return false;
    const size_t n = TextLength(from_code, p_str_in, limit);
    if (std::strcmp(from_code, to_code) == 0)
    {
        out.assign(p_str_in, n);
        return true;
    }
    if (n == 0)
        return true;
    ZUF_ASSERT(strlen(from_code));
    if (from_code[0] == '\0')
        return false;
    ZUF_ASSERT(strlen(to_code));
    if (to_code[0] == '\0')
        return false;

    Conversion conversion(from_code, to_code);
    if (!conversion.IsOpen())
        return false;
    constexpr size_t kMaxGrowth = 11;
    // The output goes into a buffer kept per thread and swapped with the
    // caller's string on success, so that repeated conversions neither
    // allocate nor clear megabytes each time; the caller's string is left
    // alone on failure. The first size is what most texts need: one and a
    // half times the input covers double-byte text to UTF-8 in one pass.
    std::string& buffer = UPerThread::Get<ConversionBuffer>().text;
    const size_t most = n * kMaxGrowth;
    size_t room = std::min(std::max(n + n / 2 + 16, buffer.size()), most);
    if (buffer.size() < room)
        buffer.resize(room, '\0');
    size_t produced = 0;
    const char* ip = p_str_in;
    size_t il = n;
    for (;;)
    {
        char* op = buffer.data() + produced;
        size_t ol = room - produced;
        Status status = conversion.Run(&ip, &il, &op, &ol);
        if (status == Status::Done)
            status = conversion.Finish(&op, &ol);
        produced = static_cast<size_t>(op - buffer.data());
        if (status == Status::Done)
            break;
        if (status == Status::Invalid || room >= most)
            return false;
        room = std::min(room + n, most);
        if (buffer.size() < room)
            buffer.resize(room, '\0');
    }
    // The result ends at its first zero byte; hand the buffer over instead of
    // copying it. The caller's old string becomes the next buffer, unless it
    // is too big to keep lying around.
    buffer.resize(strnlen(buffer.data(), produced));
    out.swap(buffer);
    constexpr size_t kKeptBuffer = 16u << 20;
    if (buffer.capacity() > kKeptBuffer)
        std::string().swap(buffer);
    return true;
}
} // namespace

UGlobalCharsetCodec* UGlobalCharsetCodec::m_pInstance = nullptr;

namespace
{
// The codec of a process whose language is not set yet.
UCharsetCodec* StartCodec()
{
    return new UGBKCodec;
}
} // namespace

UGlobalCharsetCodec::UGlobalCharsetCodec() : m_pCodec(StartCodec())
{
    m_pInstance = this;
}

UGlobalCharsetCodec::~UGlobalCharsetCodec()
{
    delete m_pCodec;
    m_pCodec = nullptr;
}

UGlobalCharsetCodec* UGlobalCharsetCodec::Instance()
{
    // A function-local static: its first creation is safe against
    // concurrent first calls, and it is destroyed at process exit.
    static UGlobalCharsetCodec instance;
    return &instance;
}

void UGlobalCharsetCodec::SetLanguage(ULocale::LANGUAGE)
{
    UCharsetCodec* old = m_pCodec;
    m_pCodec = new UUTF8Codec;
    delete old;
}

void UGlobalCharsetCodec::ResetForTesting()
{
    UCharsetCodec* old = m_pCodec;
    m_pCodec = StartCodec();
    delete old;
}

const UCharsetCodec* UGlobalCharsetCodec::CharsetCodec() const
{
    return m_pCodec;
}

UCharsetCodec* UGlobalCharsetCodec::CharsetCodec(ULocale::LANGUAGE)
{
    return new UUTF8Codec;
}

UCharsetCodec* UGlobalCharsetCodec::CreatCharsetCodec(const std::string& name)
{
    if (name == "UTF-8")
        return new UUTF8Codec;
    if (name == "GBK")
        return new UGBKCodec;
    if (name == "JIS0208")
        return new UJISx0208Codec;
    if (name == "GB18030")
        return new UGB18030Codec;
    if (name == "GB2312")
        return new UGB2312Codec;
    ZUF_ASSERT(false);
    return nullptr;
}

const char* UGlobalCharsetCodec::CurrentCode() const
{
    return m_pCodec->CurrentCode();
}

int UGlobalCharsetCodec::CharSize(const char* p) const
{
    return m_pCodec->CharSize(p);
}

int UGlobalCharsetCodec::CharsCount(const char* text) const
{
    return m_pCodec->CharsCount(text);
}

int UGlobalCharsetCodec::CharsCount(const char* text, int len) const
{
    return m_pCodec->CharsCount(text, len);
}

const char* UGlobalCharsetCodec::GetWord(const char* p) const
{
    return m_pCodec->GetWord(p);
}

const char* UGlobalCharsetCodec::NextChar(const char* p) const
{
    return m_pCodec->NextChar(p);
}

const char* UGlobalCharsetCodec::NextWord(const char* p) const
{
    return m_pCodec->NextWord(p);
}

bool UGlobalCharsetCodec::IsWordDelim(const char* p) const
{
    return m_pCodec->IsWordDelim(p);
}

bool UGlobalCharsetCodec::IsLeftPunct(const char* p) const
{
    return m_pCodec->IsLeftPunct(p);
}

bool UGlobalCharsetCodec::IsRightPunct(const char* p) const
{
    return m_pCodec->IsRightPunct(p);
}

char16_t UGlobalCharsetCodec::ToUnicode(unsigned int code) const
{
    return m_pCodec->ToUnicode(code);
}

unsigned int UGlobalCharsetCodec::Widen(const char* p) const
{
    return m_pCodec->Widen(p);
}

bool UGlobalCharsetCodec::Convert(const char* from_code, const char* to_code, char* str_out, int outSize,
                                  const char* str_in, int inLen)
{
    ZUF_ASSERT(from_code && to_code);
    if (from_code == nullptr || to_code == nullptr)
        return false;
    ZUF_ASSERT(str_out && str_in);
    if (str_out == nullptr || str_in == nullptr)
        return false;
    ZUF_ASSERT(strlen(from_code));
    if (from_code[0] == '\0')
        return false;
    ZUF_ASSERT(strlen(to_code));
    if (to_code[0] == '\0')
        return false;
    if (outSize < 0 || inLen < 0)
        return false;

    Conversion conversion(from_code, to_code);
    if (!conversion.IsOpen())
        return false;
    std::memset(str_out, 0, static_cast<size_t>(outSize));
    const char* ip = str_in;
    size_t il = static_cast<size_t>(inLen);
    char* op = str_out;
    size_t ol = static_cast<size_t>(outSize);
    Status status = conversion.Run(&ip, &il, &op, &ol);
    if (status == Status::Done)
        status = conversion.Finish(&op, &ol);
    return status == Status::Done;
}

bool UGlobalCharsetCodec::Convert(const char* from, const char* to, std::string& out, const char* in)
{
    return ConvertText(from, to, out, in, static_cast<size_t>(-1));
}

bool UGlobalCharsetCodec::Convert(const char* from, const char* to, std::string& out, const std::string& in)
{
    if (&out == &in)
    {
        const std::string copy(in);
        return ConvertText(from, to, out, copy.c_str(), copy.size());
    }
    return ConvertText(from, to, out, in.c_str(), in.size());
}

bool UGlobalCharsetCodec::ConvertCurrentTo(const char* to, char* out, int outSize, const char* in, int inLen) const
{
    return Convert(CurrentCode(), to, out, outSize, in, inLen);
}

bool UGlobalCharsetCodec::ConvertCurrentTo(const char* to, std::string& out, const char* in) const
{
    return Convert(CurrentCode(), to, out, in);
}

bool UGlobalCharsetCodec::ConvertCurrentTo(const char* to, std::string& out, const std::string& in) const
{
    return Convert(CurrentCode(), to, out, in);
}

bool UGlobalCharsetCodec::ConvertToCurrent(const char* from, char* out, int outSize, const char* in, int inLen) const
{
    return Convert(from, CurrentCode(), out, outSize, in, inLen);
}

bool UGlobalCharsetCodec::ConvertToCurrent(const char* from, std::string& out, const char* in) const
{
    return Convert(from, CurrentCode(), out, in);
}

bool UGlobalCharsetCodec::ConvertToCurrent(const char* from, std::string& out, const std::string& in) const
{
    return Convert(from, CurrentCode(), out, in);
}
