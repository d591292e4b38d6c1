#include "UString.h"

#include "UCharsetCodec.h"
#include "UException.h"
#include "UGlobalCharsetCodec.h"
#include "UPerThread.h"
#include "UStringArray.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace
{
constexpr const char* kBlanks = " \r\t\n";
constexpr char16_t kReplacementCharacter = 0xFFFD;

int CompareBytes(const char* a, size_t na, const char* b, size_t nb)
{
    const int r = std::memcmp(a, b, na < nb ? na : nb);
    if (r != 0)
        return r < 0 ? -1 : 1;
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

[[noreturn]] void ThrowOutOfRange(const char* what)
{
    throw std::out_of_range(what);
}

bool StartsWith(const std::string& text, const char* prefix, size_t n)
{
    return n != 0 && !text.empty() && n <= text.size() && text.compare(0, n, prefix, n) == 0;
}

bool EndsWith(const std::string& text, const char* suffix, size_t n)
{
    return n != 0 && !text.empty() && n <= text.size() && text.compare(text.size() - n, n, suffix, n) == 0;
}

// The searches take the operand's byte count, so that an operand holding a
// zero byte is matched whole.
int FindBytes(const std::string& text, const char* what, size_t n, int pos)
{
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return (pos == 0 && n == 0) ? 0 : -1;
    if (pos < 0 || pos > length - 1)
        return -1;
    if (n == 0)
        return pos;
    const size_t found = text.find(what, static_cast<size_t>(pos), n);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int RFindBytes(const std::string& text, const char* what, size_t n, int pos)
{
    if (text.empty())
        return n == 0 ? 0 : -1;
    const size_t from = pos < 0 ? std::string::npos : static_cast<size_t>(pos);
    const size_t found = text.rfind(n == 0 ? "" : what, from, n);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

void SplitInto(const std::string& text, const char* separator, size_t n, UStringArray& out)
{
    if (n == 0 || text.empty())
        return;
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t found = text.find(separator, pos, n);
        const size_t end = found == std::string::npos ? text.size() : found;
        // Leading, doubled and trailing separators give no empty piece, and a
        // text without any separator gives nothing at all.
        if (end > pos && !(pos == 0 && found == std::string::npos))
            out.insert(UString(text.substr(pos, end - pos).c_str()));
        if (found == std::string::npos)
            break;
        pos = found + n;
    }
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result;
    size_t last = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, last))
    {
        result.append(text, last, at - last);
        result.append(to);
        last = at + from.size();
    }
    result.append(text, last, std::string::npos);
    return result;
}

// Counts, allocates exactly and formats; an error or an empty result gives
// the empty text.
bool FormatBytes(std::string& out, const char* format, va_list args)
{
    if (format == nullptr)
        return false;
    va_list counting;
    va_copy(counting, args);
    errno = 0;
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    const int error = errno;
    va_end(counting);
    if (length < 0)
    {
        if (error == EOVERFLOW)
            throw std::length_error("UString::Format: result of 2^31-1 bytes or more");
        return false;
    }
    if (length == INT_MAX)
        throw std::length_error("UString::Format: result of 2^31-1 bytes or more");
    if (length == 0)
        return false;
    out.assign(static_cast<size_t>(length), '\0');
    std::vsnprintf(out.data(), static_cast<size_t>(length) + 1, format, args);
    return true;
}
} // namespace

UString::Data::~Data() = default;

UString::Data* UString::SharedEmpty()
{
    // Built on first use (so that strings made during the static
    // initialisation of any library find it) and never destroyed (so that
    // strings destroyed at exit after this library's statics still find it).
    // Its count stays above one, so it is always seen as shared and never
    // written. Handles do not count on it: building an empty string costs
    // no atomic operation, and threads never contend for this one count.
    alignas(Data) static unsigned char storage[sizeof(Data)];
    static Data* const empty = [] {
        Data* body = new (storage) Data();
        body->AddReference(); // its own reference
        body->AddReference(); // the standing reference of all its handles
        body->m_bPinned = true;
        return body;
    }();
    return empty;
}

namespace
{
// The empty body exists from the library's load on.
[[maybe_unused]] const bool g_SharedEmptyReady = (UString(), true);
} // namespace

UString::Data* UString::CopyOf(const Data* body)
{
    Data* copy = new Data(body->m_str);
    copy->AddReference();
    return copy;
}

UString::UString() : m_pData(SharedEmpty())
{
}

UString::UString(const char* text)
{
    if (text == nullptr)
    {
        m_pData = SharedEmpty();
        return;
    }
    m_pData = new Data(std::string(text));
    m_pData->AddReference();
}

UString::UString(const char16_t* text)
{
    if (text == nullptr)
    {
        m_pData = SharedEmpty();
        return;
    }
    char* converted = Convert(text);
    m_pData = new Data(converted != nullptr ? std::string(converted) : std::string());
    m_pData->AddReference();
    delete[] converted;
}

UString::UString(Data* body) : m_pData(body)
{
    m_pData->AddReference();
}

UString& UString::AssignBody(Data* body)
{
    Data* const old = m_pData;
    if (body->IsShareAble())
        Retain(body);
    else
        body = CopyOf(body);
    m_pData = body;
    Release(old);
    return *this;
}

UString& UString::operator=(const char* str)
{
    ZUF_ASSERT(NULL != str);
    if (str == nullptr)
        return *this;
    if (std::strcmp(CStr(), str) == 0 && std::strlen(str) == m_pData->m_str.size())
        return *this;
    // A new body first: str may point into the current one.
    Data* body = new Data(std::string(str));
    body->AddReference();
    Release(m_pData);
    m_pData = body;
    return *this;
}

void UString::Realloc()
{
    if (m_pData->IsShared())
    {
        Data* own = CopyOf(m_pData);
        Release(m_pData);
        m_pData = own;
    }
}

int UString::CharsCount() const
{
    return UGlobalCharsetCodec::Instance()->CharsCount(CStr());
}

void UString::CheckIndex(int index) const
{
    ZUF_ASSERT(!IsEmpty());
    ZUF_ASSERT(index >= 0 && index <= Length()-1);
}

char UString::At(int index) const
{
    CheckIndex(index);
    if (index < 0 || index >= Length())
        ThrowOutOfRange("UString::At: index outside the text");
    return m_pData->m_str[static_cast<size_t>(index)];
}

char& UString::At(int index)
{
    CheckIndex(index);
    if (index < 0 || index >= Length())
        ThrowOutOfRange("UString::At: index outside the text");
    Realloc();
    m_pData->MarkUnShareAble(false);
    return m_pData->m_str[static_cast<size_t>(index)];
}

char UString::operator[](int index) const
{
    CheckIndex(index);
    // Reading the terminating zero is harmless; callers test the first byte
    // of texts that may be empty.
    if (index < 0 || index > Length())
        ThrowOutOfRange("UString::operator[]: index outside the text");
    return m_pData->m_str[static_cast<size_t>(index)];
}

char& UString::operator[](int index)
{
    if (index == Length())
    {
        // As the const form: the terminating zero may be read after the
        // report. It is handed out as a zero byte outside the body, so a
        // write through it can never break the text's termination.
        CheckIndex(index);
        ZUF_STATIC_TLS thread_local char terminator;
        terminator = '\0';
        return terminator;
    }
    return At(index);
}

char16_t* UString::Unicode() const
{
    return Convert(CStr());
}

char16_t* UString::Convert(const char* text) const
{
    const UCharsetCodec* codec = UGlobalCharsetCodec::Instance()->CharsetCodec();
    const int count = codec->CharsCount(text);
    auto* units = new char16_t[static_cast<size_t>(count) + 1];
    int i = 0;
    for (const char* p = text; *p != '\0' && i < count; p = codec->NextChar(p))
    {
        // Widen holds characters of up to four bytes and gives 0 for longer
        // ones (the old five- and six-byte UTF-8 forms): a zero unit inside
        // would cut the text short for readers that stop at one.
        units[i++] = codec->CharSize(p) > 4 ? kReplacementCharacter : codec->ToUnicode(codec->Widen(p));
    }
    units[i] = 0;
    return units;
}

char* UString::Convert(const char16_t* text) const
{
    std::string bytes;
    if (!UGlobalCharsetCodec::Instance()->ConvertToCurrent("UTF-16LE", bytes, reinterpret_cast<const char*>(text)))
    {
        ZUF_ASSERT(false);
        return nullptr;
    }
    auto* out = new char[bytes.size() + 1];
    std::memcpy(out, bytes.c_str(), bytes.size() + 1);
    return out;
}

int UString::Compare(const UString& other) const
{
    if (m_pData == other.m_pData)
        return 0;
    return CompareBytes(m_pData->m_str.data(), m_pData->m_str.size(), other.m_pData->m_str.data(),
                        other.m_pData->m_str.size());
}

int UString::Compare(const char* str) const
{
    ZUF_ASSERT(NULL != str);
    if (str == nullptr)
        str = "";
    return CompareBytes(m_pData->m_str.data(), m_pData->m_str.size(), str, std::strlen(str));
}

bool UString::Contain(const UString& set) const
{
    return !IsEmpty() && !set.IsEmpty() && m_pData->m_str.find_first_of(set.m_pData->m_str) != std::string::npos;
}

bool UString::Contain(const char* set) const
{
    return set != nullptr && *set != '\0' && !IsEmpty() && m_pData->m_str.find_first_of(set) != std::string::npos;
}

bool UString::StartWith(const UString& text) const
{
    return StartsWith(m_pData->m_str, text.CStr(), text.m_pData->m_str.size());
}

bool UString::StartWith(const char* text) const
{
    return text != nullptr && StartsWith(m_pData->m_str, text, std::strlen(text));
}

bool UString::StartWith(char ch) const
{
    return ch != '\0' && !IsEmpty() && m_pData->m_str.front() == ch;
}

bool UString::EndWith(const UString& text) const
{
    return EndsWith(m_pData->m_str, text.CStr(), text.m_pData->m_str.size());
}

bool UString::EndWith(const char* text) const
{
    return text != nullptr && EndsWith(m_pData->m_str, text, std::strlen(text));
}

bool UString::EndWith(char ch) const
{
    return ch != '\0' && !IsEmpty() && m_pData->m_str.back() == ch;
}

int UString::Find(const UString& what, int pos) const
{
    const std::string& w = what.m_pData->m_str;
    return FindBytes(m_pData->m_str, w.data(), w.size(), pos);
}

int UString::Find(const char* what, int pos) const
{
    return FindBytes(m_pData->m_str, what, what != nullptr ? std::strlen(what) : 0, pos);
}

int UString::Find(char ch, int pos) const
{
    if (IsEmpty() || pos < 0 || pos >= Length())
        return -1;
    const size_t found = m_pData->m_str.find(ch, static_cast<size_t>(pos));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int UString::RFind(const UString& what, int pos) const
{
    const std::string& w = what.m_pData->m_str;
    return RFindBytes(m_pData->m_str, w.data(), w.size(), pos);
}

int UString::RFind(const char* what, int pos) const
{
    return RFindBytes(m_pData->m_str, what, what != nullptr ? std::strlen(what) : 0, pos);
}

int UString::RFind(char ch, int pos) const
{
    if (IsEmpty())
        return -1;
    const size_t from = pos < 0 ? std::string::npos : static_cast<size_t>(pos);
    const size_t found = m_pData->m_str.rfind(ch, from);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

UString& UString::Append(const UString& text)
{
    if (text.IsEmpty())
        return *this;
    // The operand holds its own body, so Realloc never frees what is
    // appended; appending a string to itself is std::string's self-append.
    Realloc();
    m_pData->m_str.append(text.m_pData->m_str);
    return *this;
}

UString& UString::Append(const char* text)
{
    if (text == nullptr || *text == '\0')
        return *this;
    // text may point into this body; std::string::append copes with that,
    // and Realloc keeps the old body alive for the other sharer.
    Realloc();
    m_pData->m_str.append(text);
    return *this;
}

UString UString::operator+(const UString& text) const
{
    UString result(*this);
    result.Append(text);
    return result;
}

UString UString::operator+(const char* text) const
{
    UString result(*this);
    result.Append(text);
    return result;
}

UString& UString::Insert(const UString& text, int pos)
{
    ZUF_ASSERT(pos >= 0 && pos <= Length());
    if (text.IsEmpty())
        return *this;
    if (pos < 0 || pos > Length())
        ThrowOutOfRange("UString::Insert: position outside the text");
    // A copy first: text may be this string itself.
    const std::string piece(text.m_pData->m_str);
    Realloc();
    m_pData->m_str.insert(static_cast<size_t>(pos), piece);
    return *this;
}

UString& UString::Insert(const char* text, int pos)
{
    // A string of its own first: text may point into this body.
    return Insert(UString(text), pos);
}

UString& UString::Remove(int pos, int count)
{
    const int length = Length();
    if (length == 0 && pos == 0)
        return *this;
    ZUF_ASSERT(pos >= 0 && pos <= length - 1);
    if (count == 0)
        return *this;
    if (pos < 0 || pos > length)
        ThrowOutOfRange("UString::Remove: position outside the text");
    if (pos == length)
        return *this;
    const size_t n = (count < 0 || count > length) ? std::string::npos : static_cast<size_t>(count);
    Realloc();
    m_pData->m_str.erase(static_cast<size_t>(pos), n);
    return *this;
}

UString& UString::Replace(const UString& from, const UString& to)
{
    if (from.IsEmpty() || m_pData->m_str.find(from.m_pData->m_str) == std::string::npos)
        return *this;
    std::string result = ReplaceAll(m_pData->m_str, from.m_pData->m_str, to.m_pData->m_str);
    Realloc();
    m_pData->m_str.swap(result);
    return *this;
}

UString& UString::Replace(const char* from, const char* to)
{
    if (from == nullptr || *from == '\0' || m_pData->m_str.find(from) == std::string::npos)
        return *this;
    std::string result = ReplaceAll(m_pData->m_str, from, to != nullptr ? to : "");
    Realloc();
    m_pData->m_str.swap(result);
    return *this;
}

UString& UString::Clear()
{
    if (m_pData->IsShared())
    {
        // An empty body of its own, without copying what is dropped.
        Data* own = new Data();
        own->AddReference();
        Release(m_pData);
        m_pData = own;
    }
    else
    {
        m_pData->m_str.clear();
    }
    return *this;
}

UString& UString::ToLower()
{
    if (IsEmpty())
        return *this;
    Realloc();
    for (char& c : m_pData->m_str)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return *this;
}

UString& UString::ToUpper()
{
    if (IsEmpty())
        return *this;
    Realloc();
    for (char& c : m_pData->m_str)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return *this;
}

UString& UString::Trim()
{
    const std::string& text = m_pData->m_str;
    if (text.empty())
        return *this;
    const size_t first = text.find_first_not_of(kBlanks);
    const size_t last = text.find_last_not_of(kBlanks);
    if (first == 0 && last == text.size() - 1)
        return *this; // nothing to remove
    Realloc();
    if (first == std::string::npos)
        m_pData->m_str.clear();
    else
        m_pData->m_str = m_pData->m_str.substr(first, last - first + 1);
    return *this;
}

UString UString::SubString(int pos, int count) const
{
    const int length = Length();
    if (length == 0)
        return UString();
    ZUF_ASSERT(pos >= 0 && pos <= length - 1);
    if (count == 0)
        return UString();
    if (pos < 0 || pos > length)
        ThrowOutOfRange("UString::SubString: position outside the text");
    const size_t n = count < 0 ? std::string::npos : static_cast<size_t>(count);
    return UString(new Data(m_pData->m_str.substr(static_cast<size_t>(pos), n)));
}

void UString::Split(const UString& separator, UStringArray& out) const
{
    SplitInto(m_pData->m_str, separator.CStr(), separator.m_pData->m_str.size(), out);
}

void UString::Split(const char* separator, UStringArray& out) const
{
    if (separator == nullptr)
        return;
    SplitInto(m_pData->m_str, separator, std::strlen(separator), out);
}

bool UString::IsInt() const
{
    const std::string text = Trimmed(m_pData->m_str);
    size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

int UString::ToInt() const
{
    const std::string text = Trimmed(m_pData->m_str);
    if (text.empty())
        return 0;
    const size_t length = text.size();
    size_t first = 0;
    if (text[0] == '+' || text[0] == '-')
    {
        // A lone sign holds no number.
        ZUF_ASSERT(length > 1);
        if (length == 1)
            return 0;
        first = 1;
    }
    const bool valid = IsDigit(text[first]);
    ZUF_ASSERT(valid);
    // As the standard string-to-integer conversion: leading white space
    // skipped, parsing stops at the first byte that is not a digit.
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        throw std::invalid_argument("invalid stoi argument");
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw std::out_of_range("stoi argument out of range");
    return static_cast<int>(value);
}

bool UString::IsAlpha(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool UString::IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

UString UString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text;
    bool ok = false;
    try
    {
        ok = FormatBytes(text, format, args);
    }
    catch (...)
    {
        va_end(args);
        throw;
    }
    va_end(args);
    return ok ? UString(new Data(std::move(text))) : UString();
}

UString UString::FormatOwnBody(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text;
    try
    {
        FormatBytes(text, format, args);
    }
    catch (...)
    {
        va_end(args);
        throw;
    }
    va_end(args);
    return UString(new Data(std::move(text)));
}
