/*
 * Turns the texts of DICOM values into dates, times, ages, name parts and encoding names, and
 * makes new UIDs from random UUIDs. The conversions share one path: the text is trimmed, its shape
 * is checked digit by digit, and outputs are set only once everything fits; the name conversion
 * differs, as it clears its outputs first. They keep no state and accept null as an empty text.
 * The only shared state is a pair of character set names for query results, guarded by one mutex.
 */
#include "UDcmToolKit.h"

#include "UDate.h"
#include "UTime.h"

#include <sys/random.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
// Guards both strings below; they are read and written only with it held.
std::mutex g_CharsetLock;
std::string g_WLCharset;
std::string g_QRCharset;

// UIDs of no registered root: a UUID as one decimal number.
constexpr const char* kUUIDRoot = "2.25.";

// Removes leading blanks, and trailing blanks or zero bytes. Null and all-blank texts give an
// empty string, so callers need no null check of their own.
std::string Trim(const char* text)
{
    if (text == nullptr)
        return {};
    std::string value(text);
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // The length 2 is passed explicitly because a search set given as a plain C string would end
    // at its zero byte.
    const size_t last = value.find_last_not_of(" \0", std::string::npos, 2);
    return value.substr(first, last - first + 1);
}

// Keeps empty parts and returns at least one part, even for an empty text, so callers may read
// parts[0] unchecked. "a^^b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// A range reaching past the end counts as not digits, which lets callers ask before they know the
// text is long enough.
bool AllDigits(const std::string& text, size_t from, size_t count)
{
    if (from + count > text.size())
        return false;
    // The cast matters for bytes from 0x80: as negative chars they would be undefined input to
    // isdigit.
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// The range must have passed AllDigits first. Callers read at most four digits, so the int cannot
// overflow.
int Number(const std::string& text, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

bool RandomBytes(unsigned char* bytes, size_t size)
{
    size_t filled = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues behind what is already filled. A result of 0 counts as failure, as retrying it
    // could loop forever.
    while (filled < size)
    {
        const ssize_t got = ::getrandom(bytes + filled, size - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        filled += static_cast<size_t>(got);
    }
    return true;
}

struct CharsetName
{
    const char* term;
    const char* encoding;
};

// Defined terms of Specific Character Set and the encodings iconv knows them
// by; the ASCII terms are left out, as they decide nothing.
const CharsetName kCharsets[] = {
    {"ISO_IR 100", "ISO-8859-1"},     {"ISO 2022 IR 100", "ISO-8859-1"}, {"ISO_IR 101", "ISO-8859-2"},
    {"ISO 2022 IR 101", "ISO-8859-2"}, {"ISO_IR 109", "ISO-8859-3"},     {"ISO 2022 IR 109", "ISO-8859-3"},
    {"ISO_IR 110", "ISO-8859-4"},     {"ISO 2022 IR 110", "ISO-8859-4"}, {"ISO_IR 144", "ISO-8859-5"},
    {"ISO 2022 IR 144", "ISO-8859-5"}, {"ISO_IR 127", "ISO-8859-6"},     {"ISO 2022 IR 127", "ISO-8859-6"},
    {"ISO_IR 126", "ISO-8859-7"},     {"ISO 2022 IR 126", "ISO-8859-7"}, {"ISO_IR 138", "ISO-8859-8"},
    {"ISO 2022 IR 138", "ISO-8859-8"}, {"ISO_IR 148", "ISO-8859-9"},     {"ISO 2022 IR 148", "ISO-8859-9"},
    {"ISO_IR 203", "ISO-8859-15"},    {"ISO 2022 IR 203", "ISO-8859-15"}, {"ISO_IR 166", "TIS-620"},
    {"ISO 2022 IR 166", "TIS-620"},   {"ISO_IR 13", "SHIFT_JIS"},        {"ISO 2022 IR 13", "SHIFT_JIS"},
    {"ISO 2022 IR 87", "ISO-2022-JP"}, {"ISO 2022 IR 159", "ISO-2022-JP-2"}, {"ISO 2022 IR 149", "EUC-KR"},
    {"ISO 2022 IR 58", "GB2312"},     {"ISO_IR 192", "UTF-8"},           {"GB18030", "GB18030"},
    {"GBK", "GBK"},
};
} // namespace

// `size` is the buffer's capacity on entry and the bytes needed, terminator included, on return,
// whether or not the UID was written. Only when no random bytes are available does it stay
// unchanged.
bool UDcmToolKit::GenerateGUID(char* buffer, int& size)
{
    unsigned char bytes[16];
    if (!RandomBytes(bytes, sizeof(bytes)))
        return false;
    // A version 4 UUID: random apart from its version and variant bits.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to binary 10: 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    // The first byte becomes the most significant one, the order in which a UUID is read as a
    // number. All 16 bytes fill the 128 bits exactly.
    unsigned __int128 value = 0;
    for (unsigned char b : bytes)
        value = (value << 8) | b;
    // 2^128 has 39 decimal digits, so 40 places are enough. They are produced last digit first and
    // copied out backwards below.
    char digits[40];
    int count = 0;
    do
    {
        digits[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    std::string uid(kUUIDRoot);
    while (count > 0)
        uid.push_back(digits[--count]);

    const int needed = static_cast<int>(uid.size()) + 1;
    // The capacity must be saved before `size` is overwritten with the need.
    const int available = size;
    size = needed;
    if (buffer == nullptr || available < needed)
        return false;
    std::memcpy(buffer, uid.c_str(), uid.size() + 1);
    return true;
}

bool UDcmToolKit::ConvertDcmNameToName(const char* dcmName, std::string& familyName, std::string& givenName,
                                       std::string& middleName)
{
    familyName.clear();
    givenName.clear();
    middleName.clear();
    // Only the first group that is not blank is used; the loop returns after it. For "=B^C" the
    // empty first group is skipped and the family name is "B".
    for (const std::string& group : Split(dcmName == nullptr ? std::string() : std::string(dcmName), '='))
    {
        if (Trim(group.c_str()).empty())
            continue;
        const std::vector<std::string> parts = Split(group, '^');
        familyName = Trim(parts[0].c_str());
        if (parts.size() > 1)
            givenName = Trim(parts[1].c_str());
        if (parts.size() > 2)
            middleName = Trim(parts[2].c_str());
        return true;
    }
    return false;
}

bool UDcmToolKit::ConvertDcmDateToDate(const char* dcmDate, UDate& date)
{
    const std::string text = Trim(dcmDate);
    int year = 0;
    int month = 0;
    int day = 0;
    // The length is tested first in both branches, so the fixed positions read afterwards exist.
    if (text.size() == 8 && AllDigits(text, 0, 8))
    {
        year = Number(text, 0, 4);
        month = Number(text, 4, 2);
        day = Number(text, 6, 2);
    }
    else if (text.size() == 10 && text[4] == '.' && text[7] == '.' && AllDigits(text, 0, 4) &&
             AllDigits(text, 5, 2) && AllDigits(text, 8, 2))
    {
        year = Number(text, 0, 4);
        month = Number(text, 5, 2);
        day = Number(text, 8, 2);
    }
    else
        return false;
    // The digits alone prove no date: 20230229 gets this far and is refused here, before `date` is
    // touched.
    if (!UDate::IsValid(year, month, day))
        return false;
    return date.SetDate(year, month, day);
}

bool UDcmToolKit::ConvertDcmTimeToTime(const char* dcmTime, UTime& time)
{
    const std::string text = Trim(dcmTime);
    // The clock fields without separators, then the fraction.
    std::string clock;
    std::string fraction;
    const size_t dot = text.find('.');
    // Without a dot the count is npos and the whole text is taken.
    const std::string whole = text.substr(0, dot);
    if (dot != std::string::npos)
        fraction = text.substr(dot + 1);
    if (whole.find(':') != std::string::npos)
    {
        const std::vector<std::string> fields = Split(whole, ':');
        if (fields.size() < 2 || fields.size() > 3)
            return false;
        // Each field needs two characters, so "10:1" is refused instead of being joined to "101".
        for (const std::string& field : fields)
        {
            if (field.size() != 2)
                return false;
            clock += field;
        }
    }
    else
        clock = whole;
    if ((clock.size() != 2 && clock.size() != 4 && clock.size() != 6) || !AllDigits(clock, 0, clock.size()))
        return false;
    // A fraction belongs to seconds: it needs all six clock digits and has at most six digits
    // itself.
    if (!fraction.empty() && (clock.size() != 6 || fraction.size() > 6 || !AllDigits(fraction, 0, fraction.size())))
        return false;
    // A dot with nothing behind it, as in "101530.", is an error, not a fraction of zero.
    if (dot != std::string::npos && fraction.empty())
        return false;
    const int hour = Number(clock, 0, 2);
    const int minute = clock.size() >= 4 ? Number(clock, 2, 2) : 0;
    const int second = clock.size() >= 6 ? Number(clock, 4, 2) : 0;
    int msecond = 0;
    // Takes three digits, filling short fractions with zeros on the right and dropping the rest:
    // "5" gives 500, "25" gives 250 and "999999" gives 999.
    for (size_t i = 0; i < 3; ++i)
        msecond = msecond * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    if (!UTime::IsValid(hour, minute, second, msecond))
        return false;
    return time.SetTime(hour, minute, second, msecond);
}

bool UDcmToolKit::ConvertDcmStringToAge(const char* dcmAge, int& age, int& unit)
{
    const std::string text = Trim(dcmAge);
    // One to three digits and a unit letter. The lower limit also ensures that back() below has a
    // character to read.
    if (text.size() < 2 || text.size() > 4 || !AllDigits(text, 0, text.size() - 1))
        return false;
    int code = 0;
    switch (std::toupper(static_cast<unsigned char>(text.back())))
    {
    case 'D': code = kAgeUnitDays; break;
    case 'W': code = kAgeUnitWeeks; break;
    case 'M': code = kAgeUnitMonths; break;
    case 'Y': code = kAgeUnitYears; break;
    default: return false;
    }
    // Set only after the unit is known, so a refused text leaves both outputs alone.
    age = Number(text, 0, text.size() - 1);
    unit = code;
    return true;
}

std::string UDcmToolKit::ConvertDcmCharsetToLocalCharsetString(const char* dcmCharset)
{
    const std::string text = dcmCharset == nullptr ? std::string() : std::string(dcmCharset);
    // Values are tried in their order and the first known one decides; empty and unlisted values
    // are passed over.
    for (const std::string& value : Split(text, '\\'))
    {
        const std::string term = Trim(value.c_str());
        for (const CharsetName& known : kCharsets)
            if (term == known.term)
                return known.encoding;
    }
    return "UTF-8";
}

// Null clears the name. The text is stored as given, without a check against the known terms.
void UDcmToolKit::SetWLQueryResultCharaset(const char* charset)
{
    std::lock_guard<std::mutex> lock(g_CharsetLock);
    g_WLCharset = charset == nullptr ? std::string() : std::string(charset);
}

void UDcmToolKit::SetQRQueryResultCharaset(const char* charset)
{
    std::lock_guard<std::mutex> lock(g_CharsetLock);
    g_QRCharset = charset == nullptr ? std::string() : std::string(charset);
}

// Returns a copy made under the lock, so a later change by another thread does not affect what the
// caller holds.
std::string UDcmToolKit::GetWLQueryResultCharaset()
{
    std::lock_guard<std::mutex> lock(g_CharsetLock);
    return g_WLCharset;
}

std::string UDcmToolKit::GetQRQueryResultCharaset()
{
    std::lock_guard<std::mutex> lock(g_CharsetLock);
    return g_QRCharset;
}
