#include "UGUID.h"

#include "UException.h"
#include "UPerThread.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sys/random.h>

// The byte view is the two halves as they lie in memory, each little-endian;
// the raw-byte constructor and BytePointer rely on that.
static_assert(std::endian::native == std::endian::little, "UGUID's byte view assumes a little-endian machine");
static_assert(sizeof(std::int64_t) * 2 == 16);

namespace
{
// The kernel's random bytes are fetched for many identifiers at once (64
// of them per call): one system call per identifier was the largest single
// cost of creating a task, and one per 16 still showed. The pool stays
// small, as every thread of every program carries one. A child process
// drops the bytes it inherited, or it would hand out the same identifiers
// as its parent. A kilobyte is too much for the thread-local block itself:
// the pool lives behind the thread's pointer (UPerThread).
struct RandomPool
{
    unsigned char bytes[1024];
    std::size_t used = sizeof(bytes);
};

// Runs in the child, whose only thread is the one that forked.
void DropInheritedPool()
{
    if (RandomPool* pool = UPerThread::Find<RandomPool>())
        pool->used = sizeof(pool->bytes);
}

// Takes n bytes from the pool, filling it from the kernel when too few are
// left; false when the kernel gives none.
bool TakeRandom(unsigned char* out, std::size_t n)
{
    static const int s_nForkHook = pthread_atfork(nullptr, nullptr, &DropInheritedPool);
    (void)s_nForkHook;
    RandomPool& pool = UPerThread::Get<RandomPool>();
    if (sizeof(pool.bytes) - pool.used < n)
    {
        std::size_t got = 0;
        while (got < sizeof(pool.bytes))
        {
            const ssize_t read = getrandom(pool.bytes + got, sizeof(pool.bytes) - got, 0);
            if (read < 0)
            {
                if (errno == EINTR)
                    continue;
                return false;
            }
            got += static_cast<std::size_t>(read);
        }
        pool.used = 0;
    }
    std::memcpy(out, pool.bytes + pool.used, n);
    // Bytes handed out are not kept.
    std::memset(pool.bytes + pool.used, 0, n);
    pool.used += n;
    return true;
}

// Random identifiers in the common version-4 layout as the text form shows
// it: the first digit of the third group is 4 (bits 12-15 of the first half)
// and the first digit of the fourth group is 8, 9, A or B (bits 62-63 of the
// second half are 10). The other 122 bits come from the kernel.
void SystemGenerator(unsigned char* bytes)
{
    std::memset(bytes, 0, 16);

    unsigned char random[16];
    if (!TakeRandom(random, sizeof(random)))
    {
        ZUF_ASSERT_MSG(false, "getrandom failed");
        return;
    }

    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::memcpy(&first, random, 8);
    std::memcpy(&second, random + 8, 8);
    first = (first & ~std::uint64_t{0xF000}) | std::uint64_t{0x4000};
    second = (second & ~(std::uint64_t{0x3} << 62)) | (std::uint64_t{0x2} << 62);
    std::memcpy(bytes, &first, 8);
    std::memcpy(bytes + 8, &second, 8);
}

constexpr int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// HexValue of every byte, looked up without a branch.
constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> values{};
    for (int ch = 0; ch < 256; ++ch)
        values[static_cast<std::size_t>(ch)] = static_cast<signed char>(HexValue(static_cast<char>(ch)));
    return values;
}();

// Appends the hex digits text[from, to) to half; false when one is no digit.
bool AppendDigits(const char* text, int from, int to, std::uint64_t& half)
{
    int n_bad = 0;
    for (int i = from; i < to; ++i)
    {
        const int value = kHexValues[static_cast<unsigned char>(text[i])];
        n_bad |= value;
        half = (half << 4) | static_cast<std::uint64_t>(value & 0xF);
    }
    return n_bad >= 0;
}

// The text form as GetString writes it (any case of digits): 8-4-4-4-12
// digits and dashes. Identifiers are read from stored text by the thousand,
// and the general reading below pays a mispredicted branch or two for
// every character; this reads the common form with none, and gives the same
// halves.
bool ParseTextForm(const char* text, std::uint64_t (&halves)[2])
{
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return false;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    // Every group is read, in this order (they are appended to the numbers
    // one after the other), and the answers are combined without a branch.
    const bool b_group1 = AppendDigits(text, 0, 8, first);
    const bool b_group2 = AppendDigits(text, 9, 13, first);
    const bool b_group3 = AppendDigits(text, 14, 18, first);
    const bool b_group4 = AppendDigits(text, 19, 23, second);
    const bool b_group5 = AppendDigits(text, 24, 36, second);
    const bool b_digits = b_group1 & b_group2 & b_group3 & b_group4 & b_group5;
    if (!b_digits)
        return false;
    halves[0] = first;
    halves[1] = second;
    return true;
}
} // namespace

UGUID::Generator UGUID::mGenerator = &SystemGenerator;

UGUID::UGUID()
{
    if (mGenerator == nullptr)
    {
        ZUF_ASSERT_MSG(false, "no GUID generator installed");
        return;
    }
    mGenerator(BytePointer());
}

UGUID::UGUID(int zero)
{
    ZUF_ASSERT(0 == zero);
}

UGUID::UGUID(const char* text)
{
    Parse(text);
}

UGUID::UGUID(const unsigned char* bytes)
{
    if (bytes == nullptr)
    {
        ZUF_ASSERT(NULL != bytes);
        return;
    }
    std::memcpy(BytePointer(), bytes, 16);
}

UGUID::~UGUID() = default;

bool UGUID::operator==(const UGUID& other) const
{
    return m_nFirst == other.m_nFirst && m_nSecond == other.m_nSecond;
}

bool UGUID::operator!=(const UGUID& other) const
{
    return !(*this == other);
}

bool UGUID::operator<(const UGUID& other) const
{
    if (m_nSecond != other.m_nSecond)
        return m_nSecond < other.m_nSecond;
    return m_nFirst < other.m_nFirst;
}

bool UGUID::operator>(const UGUID& other) const
{
    return other < *this;
}

bool UGUID::IsNull() const
{
    return m_nFirst == 0 && m_nSecond == 0;
}

void UGUID::GetString(char* buffer, std::size_t bufferSize) const
{
    if (buffer == nullptr)
    {
        ZUF_ASSERT(NULL != buffer);
        return;
    }
    if (bufferSize < mStrBufSize)
    {
        ZUF_ASSERT(bufferSize >= mStrBufSize);
        if (bufferSize > 0)
            buffer[0] = '\0';
        return;
    }

    // The groups are written from the start of the buffer: whatever the
    // buffer held before never shifts the dashes off their places. Digit by
    // digit rather than through a formatted print: stored records turn
    // their identifiers into text by the thousand.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto first = static_cast<std::uint64_t>(m_nFirst);
    const auto second = static_cast<std::uint64_t>(m_nSecond);
    char* p_out = buffer;
    auto put = [&p_out](std::uint64_t value, int n_digits) {
        for (int shift = 4 * (n_digits - 1); shift >= 0; shift -= 4)
            *p_out++ = kDigits[(value >> shift) & 0xF];
    };
    put(first >> 32, 8);
    *p_out++ = '-';
    put(first >> 16, 4);
    *p_out++ = '-';
    put(first, 4);
    *p_out++ = '-';
    put(second >> 48, 4);
    *p_out++ = '-';
    put(second, 12);
    *p_out = '\0';
}

// Digits of either case fill the first half and then the second, sixteen
// each; dashes are counted wherever they stand and nothing after the 32nd
// digit is read. A malformed text keeps the digits read up to the fault.
void UGUID::Parse(const char* str)
{
    if (str == nullptr || std::strlen(str) + 1 != mStrBufSize)
    {
        ZUF_ASSERT(str && (strlen(str)+1)==mStrBufSize);
        if (str == nullptr)
            return;
    }
    else
    {
        std::uint64_t halves[2];
        if (ParseTextForm(str, halves))
        {
            m_nFirst = static_cast<std::int64_t>(halves[0]);
            m_nSecond = static_cast<std::int64_t>(halves[1]);
            return;
        }
    }

    int separator_count = 0;
    int digits = 0;
    std::uint64_t halves[2] = {0, 0};
    for (const char* p = str; digits < 32; ++p)
    {
        const char ch = *p;
        int value = -1;
        if (ch == '\0')
        {
            // The text ended before both halves were read.
            ZUF_ASSERT('\0'!=ch);
        }
        else if (ch == '-')
        {
            ++separator_count;
            continue;
        }
        else
        {
            value = HexValue(ch);
        }

        if (value < 0)
        {
            ZUF_ASSERT(false);
            m_nFirst = static_cast<std::int64_t>(halves[0]);
            m_nSecond = static_cast<std::int64_t>(halves[1]);
            return;
        }
        std::uint64_t& half = halves[digits < 16 ? 0 : 1];
        half = (half << 4) | static_cast<std::uint64_t>(value);
        ++digits;
    }

    m_nFirst = static_cast<std::int64_t>(halves[0]);
    m_nSecond = static_cast<std::int64_t>(halves[1]);
    ZUF_ASSERT(4==separator_count || 0==separator_count);
}
