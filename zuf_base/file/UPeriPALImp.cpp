/*
 * Implements character-set aware text search, case change and UTF-16 conversion, plus buffer
 * handles, and publishes them as function pointers in one static table. InitPeriPAL fills the
 * slots and creates the codec, and callers reach the functions through GetPeriPAL. Functions that
 * use the codec hold g_Lock for their whole run and test the codec for null; the small helpers
 * below them take no lock and rely on the caller's. A language change swaps the codec under the
 * same lock, so a running search keeps a live one.
 */
#include "UPeriPALImp.h"

#include "LargeBufPool.h"
#include "PeriBase_CS.h"
#include "UBufferHandler.h"
#include "UCharsetCodec.h"
#include "UGlobalCharsetCodec.h"

#include <cstring>
#include <new>

namespace
{
PeriPAL g_Table = {};

// Built when the library loads, destroyed when it unloads.
PeriBase_CS g_Lock;
// Outlives the codec: UnInitPeriPAL leaves it alone, so a later InitPeriPAL builds the codec for
// the language set last.
int32_t g_Language = 1;
UCharsetCodec* g_Codec = nullptr;

// Byte length of the character at p, never past the terminating zero; 0
// without codec.
int LengthAt(const char* p)
{
    if (g_Codec == nullptr)
        return 0;
    int n = g_Codec->CharSize(p);
    // A lead byte right before the terminator counts as 1, not 2, so a caller stepping by this
    // length lands on the zero instead of jumping over it.
    for (int i = 1; i < n; ++i)
        if (p[i] == '\0')
            return i;
    return n;
}

// Step rule A: only two-byte characters are skipped whole.
int StepA(const char* p)
{
    // A length of 0 (no codec) also becomes 1, so a loop using this step still moves on.
    return LengthAt(p) == 2 ? 2 : 1;
}

// Step rule B: two- and three-byte characters are skipped whole.
int StepB(const char* p)
{
    int n = LengthAt(p);
    return (n == 2 || n == 3) ? n : 1;
}

bool Empty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

// Gives the codec's own answer, without the cut at the terminator that LengthAt makes.
int32_t PalCharSize(const char* p)
{
    peribase_auto_cs guard(&g_Lock);
    if (p == nullptr || g_Codec == nullptr)
        return 0;
    return g_Codec->CharSize(p);
}

uint16_t PalToUnicode(uint32_t code)
{
    peribase_auto_cs guard(&g_Lock);
    return g_Codec != nullptr ? static_cast<uint16_t>(g_Codec->ToUnicode(code)) : 0;
}

uint32_t PalUnicodeToCharset(uint32_t unit)
{
    peribase_auto_cs guard(&g_Lock);
    return g_Codec != nullptr ? g_Codec->UnicodeToCharset(static_cast<char16_t>(unit)) : 0;
}

// Src must not overlap dst, which is cleared before src is read. The count in outBytes leaves out
// the two-byte terminator. With dstSize 6 two units fit: at out = 4 the test 6 > 4 ends the loop.
void PalMultiByteToUnicode(const char* src, char* dst, int32_t dstSize, int32_t* outBytes, bool bigEndian)
{
    peribase_auto_cs guard(&g_Lock);
    if (dst != nullptr && dstSize > 0)
        std::memset(dst, 0, static_cast<size_t>(dstSize));
    if (outBytes != nullptr)
        *outBytes = 0;
    if (src == nullptr || dst == nullptr || dstSize < 2)
        return;
    int32_t out = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    while (*p != 0)
    {
        // Room for this unit, and for the zeroed terminator after it.
        if (out + 2 > dstSize - 2)
            break;
        int len = LengthAt(reinterpret_cast<const char*>(p));
        uint32_t unit;
        // The lead byte goes highest, so the bytes 0x81 0x40 are looked up as 0x8140.
        if (len == 3)
            unit = g_Codec->ToUnicode(p[0] * 65536u + p[1] * 256u + p[2]);
        else if (len == 2)
            unit = g_Codec->ToUnicode(p[0] * 256u + p[1]);
        else
        {
            // Also covers length 0 without a codec; p would stand still otherwise.
            len = 1;
            // Only 0x20 to 0x7F pass unchanged; control bytes go through the codec too. Without a
            // codec such a byte yields a zero unit, which still counts in outBytes.
            if (p[0] < 0x20 || p[0] >= 0x80)
                unit = g_Codec != nullptr ? g_Codec->ToUnicode(p[0]) : 0;
            else
                unit = p[0];
        }
        unsigned char hi = static_cast<unsigned char>(unit >> 8);
        unsigned char lo = static_cast<unsigned char>(unit & 0xFF);
        dst[out] = static_cast<char>(bigEndian ? hi : lo);
        dst[out + 1] = static_cast<char>(bigEndian ? lo : hi);
        out += 2;
        p += len;
    }
    if (outBytes != nullptr)
        *outBytes = out;
}

// The length comes from srcSize, in bytes, alone: a zero unit does not stop the conversion. A null
// src or a negative size gives an empty text.
void PalUnicodeToMultiByte(const char* src, int32_t srcSize, char* dst, int32_t dstSize, bool bigEndian)
{
    peribase_auto_cs guard(&g_Lock);
    if (dst == nullptr || dstSize < 1)
        return;
    int32_t out = 0;
    // Rounded up, so 5 bytes make 3 units.
    int32_t units = (src == nullptr || srcSize < 0) ? 0 : (srcSize + 1) / 2;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    for (int32_t i = 0; i < units; ++i)
    {
        // An odd size leaves the last unit with one byte; its other half
        // counts as zero rather than being read past the source.
        unsigned b0 = s[2 * i];
        unsigned b1 = (2 * i + 1 < srcSize) ? s[2 * i + 1] : 0;
        uint32_t unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
        unsigned char bytes[3];
        int n;
        if (unit < 0x80)
        {
            bytes[0] = static_cast<unsigned char>(unit);
            n = 1;
        }
        else
        {
            uint32_t code = g_Codec != nullptr ? g_Codec->UnicodeToCharset(static_cast<char16_t>(unit)) : 0;
            // The size of the code decides how many bytes are written: 0x8140 becomes 0x81 0x40,
            // while anything up to 0xFF, including 0, takes one byte.
            if (code > 0xFFFF)
            {
                bytes[0] = static_cast<unsigned char>(code >> 16);
                bytes[1] = static_cast<unsigned char>(code >> 8);
                bytes[2] = static_cast<unsigned char>(code);
                n = 3;
            }
            else if (code > 0xFF)
            {
                bytes[0] = static_cast<unsigned char>(code >> 8);
                bytes[1] = static_cast<unsigned char>(code);
                n = 2;
            }
            else
            {
                bytes[0] = static_cast<unsigned char>(code);
                n = 1;
            }
        }
        // Keep one byte for the terminator.
        if (out + n > dstSize - 1)
            break;
        std::memcpy(dst + out, bytes, static_cast<size_t>(n));
        out += n;
    }
    dst[out] = '\0';
}

// Only the low byte of ch is compared. Unlike strchr, searching for 0 returns null, since the loop
// ends at the terminator.
char* PalStrChr(const char* text, int32_t ch)
{
    peribase_auto_cs guard(&g_Lock);
    if (Empty(text) || g_Codec == nullptr)
        return nullptr;
    for (const char* p = text; *p != '\0';)
    {
        int step = StepA(p);
        if (step == 1 && *p == static_cast<char>(ch))
            return const_cast<char*>(p);
        p += step;
    }
    return nullptr;
}

// Walks from the front because a byte's role, single or trail, is known only from the characters
// before it. The caller holds g_Lock and has checked text and codec; end receives the terminator's
// address.
const char* LastSingle(const char* text, int32_t ch, const char** end)
{
    const char* found = nullptr;
    const char* p = text;
    while (*p != '\0')
    {
        int step = StepB(p);
        if (step == 1 && *p == static_cast<char>(ch))
            found = p;
        p += step;
    }
    *end = p;
    return found;
}

char* PalStrRChr(const char* text, int32_t ch)
{
    peribase_auto_cs guard(&g_Lock);
    if (Empty(text) || g_Codec == nullptr)
        return nullptr;
    const char* end;
    return const_cast<char*>(LastSingle(text, ch, &end));
}

int32_t PalStrEndWith(const char* text, int32_t ch)
{
    peribase_auto_cs guard(&g_Lock);
    if (Empty(text) || g_Codec == nullptr)
        return 0;
    const char* end;
    const char* found = LastSingle(text, ch, &end);
    // For "a/b/" the last '/' is at 3 and the end at 4, so the answer is 1; a trail byte equal to
    // ch was skipped and does not count.
    return (found != nullptr && found + 1 == end) ? 1 : 0;
}

char* PalStrStr(const char* text, const char* sub)
{
    peribase_auto_cs guard(&g_Lock);
    if (Empty(text) || Empty(sub) || g_Codec == nullptr)
        return nullptr;
    size_t n = std::strlen(text);
    size_t m = std::strlen(sub);
    // True for n <= m, which also keeps the unsigned n - m below from wrapping.
    if (n < m + 1)
        return (n == m && std::memcmp(text, sub, n) == 0) ? const_cast<char*>(text) : nullptr;
    int firstLen = LengthAt(sub);
    for (size_t pos = 0; pos <= n - m;)
    {
        int len = LengthAt(text + pos);
        // Matches start only at character boundaries, and both first characters must have the same
        // length, so a lone lead byte in sub does not match the start of a two-byte character.
        if (len == firstLen && std::memcmp(text + pos, sub, m) == 0)
            return const_cast<char*>(text + pos);
        pos += static_cast<size_t>(len > 0 ? len : 1);
    }
    return nullptr;
}

char* PalStrPBrk(const char* text, const char* set)
{
    peribase_auto_cs guard(&g_Lock);
    if (Empty(text) || Empty(set) || g_Codec == nullptr)
        return nullptr;
    for (const char* p = text; *p != '\0';)
    {
        int step = StepA(p);
        // The set is examined byte by byte; *p is not zero here, so strchr cannot match the set's
        // terminator.
        if (step == 1 && std::strchr(set, *p) != nullptr)
            return const_cast<char*>(p);
        p += step;
    }
    return nullptr;
}

// Needs no codec and so no lock. Only spaces go, not tabs: "  ab " gives start 2 and end 4, and
// two bytes move to the front. A text of spaces alone ends up empty.
void PalStrTrim(char* text)
{
    if (Empty(text))
        return;
    size_t len = std::strlen(text);
    size_t start = 0;
    while (start < len && text[start] == ' ')
        ++start;
    size_t end = len;
    while (end > start && text[end - 1] == ' ')
        --end;
    std::memmove(text, text + start, end - start);
    text[end - start] = '\0';
}

// Takes the lock for PalStrUpr and PalStrLwr, which must not be holding it themselves. Bytes of
// two-byte characters stay unchanged even when they have a letter's value.
void ChangeCase(char* text, char from, char to, int delta)
{
    peribase_auto_cs guard(&g_Lock);
    if (Empty(text) || g_Codec == nullptr)
        return;
    for (char* p = text; *p != '\0';)
    {
        int step = StepA(p);
        if (step == 1 && *p >= from && *p <= to)
            *p = static_cast<char>(*p + delta);
        p += step;
    }
}

void PalStrUpr(char* text)
{
    ChangeCase(text, 'a', 'z', 'A' - 'a');
}

void PalStrLwr(char* text)
{
    ChangeCase(text, 'A', 'Z', 'a' - 'A');
}

// Null means the handle object itself could not be created. The caller owns the handle and gives
// it back through PalBufFree.
UBufferHandler* PalBufAlloc(uint32_t size)
{
    UBufferHandler* handle = new (std::nothrow) UBufferHandler();
    if (handle != nullptr)
        Lalloc(handle, size, 1, __FILE__, __LINE__);
    return handle;
}

void* PalBufGetPtr(UBufferHandler* handle)
{
    return handle != nullptr ? handle->GetPtr() : nullptr;
}

void PalBufFree(UBufferHandler* handle)
{
    if (handle == nullptr)
        return;
    // Must come before the delete, since it works on the handle.
    lfree(handle);
    delete handle;
}

// The result belongs to g_Codec and is released with delete.
UCharsetCodec* NewCodec(int32_t language)
{
    return UGlobalCharsetCodec::CharsetCodec(language);
}
} // namespace

extern "C" PeriPAL* GetPeriPAL()
{
    return &g_Table;
}

void UPeriPALImp::InitPeriPAL()
{
    g_Table.Reserved0 = nullptr;
    g_Table.Reserved1 = nullptr;
    g_Table.Reserved2 = nullptr;
    g_Table.Reserved3 = nullptr;
    g_Table.Reserved4 = nullptr;
    g_Table.CharSize = &PalCharSize;
    g_Table.ToUnicode = &PalToUnicode;
    g_Table.UnicodeToCharset = &PalUnicodeToCharset;
    g_Table.MultiByteToUnicode = &PalMultiByteToUnicode;
    g_Table.UnicodeToMultiByte = &PalUnicodeToMultiByte;
    g_Table.StrChr = &PalStrChr;
    g_Table.StrRChr = &PalStrRChr;
    g_Table.StrEndWith = &PalStrEndWith;
    g_Table.StrStr = &PalStrStr;
    g_Table.StrPBrk = &PalStrPBrk;
    g_Table.StrTrim = &PalStrTrim;
    g_Table.StrUpr = &PalStrUpr;
    g_Table.StrLwr = &PalStrLwr;
    g_Table.BufAlloc = &PalBufAlloc;
    g_Table.BufGetPtr = &PalBufGetPtr;
    g_Table.BufFree = &PalBufFree;
    // Keeps a repeated call from leaking the earlier codec. No lock is taken here, hence the
    // start-up rule.
    delete g_Codec;
    g_Codec = NewCodec(g_Language);
}

void UPeriPALImp::SetPeriLocalSetting(int32_t language)
{
    peribase_auto_cs guard(&g_Lock);
    // The null test lets the same language rebuild the codec after UnInitPeriPAL.
    if (language == g_Language && g_Codec != nullptr)
        return;
    g_Language = language;
    delete g_Codec;
    g_Codec = NewCodec(language);
}

void UPeriPALImp::UnInitPeriPAL()
{
    peribase_auto_cs guard(&g_Lock);
    delete g_Codec;
    // The null is what the other functions test, and it makes a second delete harmless.
    g_Codec = nullptr;
}

void UPeriPALImp::ResetForTesting()
{
    peribase_auto_cs guard(&g_Lock);
    // Callers read the slots without the lock, so no other thread may be using the table now.
    g_Table = PeriPAL{};
    delete g_Codec;
    g_Codec = nullptr;
    g_Language = 1;
}
