/*
 * Computes MD5 digests by feeding input through a context that carries the running state, the bit
 * count and up to 63 bytes not yet hashed. The order is MD5Init, any number of MD5Update calls,
 * then MD5Final, which pads, writes the digest and clears the context. Memory and text go through
 * Digest in one update, whereas a file is fed in blocks of at most 1024 bytes. ToHex turns the 16
 * bytes into text at the end, so a failed call leaves the output buffer as it was.
 */
#include "UMD5Creator.h"

#include "UFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace
{
// n must lie between 1 and 31, since a shift by 32 is undefined; the steps below use 4 to 23.
inline uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// The mixing function is a template argument, so each round gets its own copy of the step without
// a call through a pointer. The sums are meant to wrap at 32 bits.
template <uint32_t (*Fn)(uint32_t, uint32_t, uint32_t)>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t ac)
{
    a += Fn(b, c, d) + x + ac;
    a = Rotl(a, s) + b;
}

// Writes the low byte first whatever the machine's byte order: 0x67452301 becomes 01 23 45 67. len
// counts bytes and must be a multiple of four.
void Encode(unsigned char* out, const uint32_t* in, uint32_t len)
{
    for (uint32_t i = 0, j = 0; j < len; ++i, j += 4)
    {
        out[j] = static_cast<unsigned char>(in[i]);
        out[j + 1] = static_cast<unsigned char>(in[i] >> 8);
        out[j + 2] = static_cast<unsigned char>(in[i] >> 16);
        out[j + 3] = static_cast<unsigned char>(in[i] >> 24);
    }
}
} // namespace

// The buffer needs no clearing, because a zero count marks it as empty.
void UMD5Creator::MD5Init(MD5_CTX* ctx)
{
    ctx->count[0] = ctx->count[1] = 0;
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
}

void UMD5Creator::Transform(uint32_t state[4], const unsigned char block[64])
{
    // The words are assembled byte by byte, low byte first, so the block needs no alignment and
    // the result is the same on every machine.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[i * 4]) | (uint32_t(block[i * 4 + 1]) << 8) | (uint32_t(block[i * 4 + 2]) << 16) |
               (uint32_t(block[i * 4 + 3]) << 24);

    // The arguments rotate from line to line, so four steps update a, d, c and b once each, every
    // step building on the one before. Neither the lines nor their constants can be reordered.
    Step<F>(a, b, c, d, x[0], 7, 0xd76aa478);
    Step<F>(d, a, b, c, x[1], 12, 0xe8c7b756);
    Step<F>(c, d, a, b, x[2], 17, 0x242070db);
    Step<F>(b, c, d, a, x[3], 22, 0xc1bdceee);
    Step<F>(a, b, c, d, x[4], 7, 0xf57c0faf);
    Step<F>(d, a, b, c, x[5], 12, 0x4787c62a);
    Step<F>(c, d, a, b, x[6], 17, 0xa8304613);
    Step<F>(b, c, d, a, x[7], 22, 0xfd469501);
    Step<F>(a, b, c, d, x[8], 7, 0x698098d8);
    Step<F>(d, a, b, c, x[9], 12, 0x8b44f7af);
    Step<F>(c, d, a, b, x[10], 17, 0xffff5bb1);
    Step<F>(b, c, d, a, x[11], 22, 0x895cd7be);
    Step<F>(a, b, c, d, x[12], 7, 0x6b901122);
    Step<F>(d, a, b, c, x[13], 12, 0xfd987193);
    Step<F>(c, d, a, b, x[14], 17, 0xa679438e);
    Step<F>(b, c, d, a, x[15], 22, 0x49b40821);

    // The second round takes the words in steps of five from x[1], modulo 16: 1, 6, 11, 0 and so
    // on.
    Step<G>(a, b, c, d, x[1], 5, 0xf61e2562);
    Step<G>(d, a, b, c, x[6], 9, 0xc040b340);
    Step<G>(c, d, a, b, x[11], 14, 0x265e5a51);
    Step<G>(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    Step<G>(a, b, c, d, x[5], 5, 0xd62f105d);
    Step<G>(d, a, b, c, x[10], 9, 0x02441453);
    Step<G>(c, d, a, b, x[15], 14, 0xd8a1e681);
    Step<G>(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    Step<G>(a, b, c, d, x[9], 5, 0x21e1cde6);
    Step<G>(d, a, b, c, x[14], 9, 0xc33707d6);
    Step<G>(c, d, a, b, x[3], 14, 0xf4d50d87);
    Step<G>(b, c, d, a, x[8], 20, 0x455a14ed);
    Step<G>(a, b, c, d, x[13], 5, 0xa9e3e905);
    Step<G>(d, a, b, c, x[2], 9, 0xfcefa3f8);
    Step<G>(c, d, a, b, x[7], 14, 0x676f02d9);
    Step<G>(b, c, d, a, x[12], 20, 0x8d2a4c8a);

    // Here the word index starts at 5 and moves on by three, modulo 16.
    Step<H>(a, b, c, d, x[5], 4, 0xfffa3942);
    Step<H>(d, a, b, c, x[8], 11, 0x8771f681);
    Step<H>(c, d, a, b, x[11], 16, 0x6d9d6122);
    Step<H>(b, c, d, a, x[14], 23, 0xfde5380c);
    Step<H>(a, b, c, d, x[1], 4, 0xa4beea44);
    Step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9);
    Step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60);
    Step<H>(b, c, d, a, x[10], 23, 0xbebfbc70);
    Step<H>(a, b, c, d, x[13], 4, 0x289b7ec6);
    Step<H>(d, a, b, c, x[0], 11, 0xeaa127fa);
    Step<H>(c, d, a, b, x[3], 16, 0xd4ef3085);
    Step<H>(b, c, d, a, x[6], 23, 0x04881d05);
    Step<H>(a, b, c, d, x[9], 4, 0xd9d4d039);
    Step<H>(d, a, b, c, x[12], 11, 0xe6db99e5);
    Step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8);
    Step<H>(b, c, d, a, x[2], 23, 0xc4ac5665);

    // The last round starts at x[0] and moves on by seven, modulo 16.
    Step<I>(a, b, c, d, x[0], 6, 0xf4292244);
    Step<I>(d, a, b, c, x[7], 10, 0x432aff97);
    Step<I>(c, d, a, b, x[14], 15, 0xab9423a7);
    Step<I>(b, c, d, a, x[5], 21, 0xfc93a039);
    Step<I>(a, b, c, d, x[12], 6, 0x655b59c3);
    Step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92);
    Step<I>(c, d, a, b, x[10], 15, 0xffeff47d);
    Step<I>(b, c, d, a, x[1], 21, 0x85845dd1);
    Step<I>(a, b, c, d, x[8], 6, 0x6fa87e4f);
    Step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    Step<I>(c, d, a, b, x[6], 15, 0xa3014314);
    Step<I>(b, c, d, a, x[13], 21, 0x4e0811a1);
    Step<I>(a, b, c, d, x[4], 6, 0xf7537e82);
    Step<I>(d, a, b, c, x[11], 10, 0xbd3af235);
    Step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bb);
    Step<I>(b, c, d, a, x[9], 21, 0xeb86d391);

    // Adding to the old state, rather than replacing it, chains this block to the ones before.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    std::memset(x, 0, sizeof(x));
}

void UMD5Creator::MD5Update(MD5_CTX* ctx, const unsigned char* input, uint32_t length)
{
    // The number of bytes waiting in the buffer, taken from the bit count: after 70 bytes the
    // count is 560, and 560 >> 3 & 63 gives 6.
    uint32_t index = (ctx->count[0] >> 3) & 0x3F;
    // A sum smaller than what was added has wrapped, which carries one into the high word. The
    // three bits that length << 3 pushes out are added to it separately below.
    if ((ctx->count[0] += length << 3) < (length << 3))
        ++ctx->count[1];
    ctx->count[1] += length >> 29;
    uint32_t partLen = 64 - index;
    uint32_t i = 0;
    // The waiting block is completed first, then whole blocks are hashed straight from the input.
    // With 60 bytes waiting and 70 arriving, 4 complete the buffer, 64 are hashed in place and 2
    // are left for the next call.
    if (length >= partLen)
    {
        std::memcpy(&ctx->buffer[index], input, partLen);
        Transform(ctx->state, ctx->buffer);
        for (i = partLen; i + 63 < length; i += 64)
            Transform(ctx->state, &input[i]);
        index = 0;
    }
    if (length > i)
        std::memcpy(&ctx->buffer[index], &input[i], length - i);
}

void UMD5Creator::MD5Final(unsigned char digest[16], MD5_CTX* ctx)
{
    static const unsigned char padding[64] = {0x80};
    unsigned char bits[8];
    // The count is saved before padding, because the MD5Update calls below add the padding to it
    // as well.
    Encode(bits, ctx->count, 8);
    uint32_t index = (ctx->count[0] >> 3) & 0x3f;
    // Pads to 56 bytes modulo 64, so the 8 count bytes fill the block exactly and nothing stays in
    // the buffer. At least one byte is added: 55 waiting bytes take 1, while 56 take 64.
    uint32_t padLen = (index < 56) ? (56 - index) : (120 - index);
    MD5Update(ctx, padding, padLen);
    MD5Update(ctx, bits, 8);
    Encode(digest, ctx->state, 16);
    std::memset(ctx, 0, sizeof(*ctx));
}

void UMD5Creator::ToHex(const unsigned char digest[16], char* out, bool lowerCase)
{
    const char* fmt = lowerCase ? "%02x" : "%02X";
    // Each call writes two digits and a zero that the next pair overwrites, hence the size of 3
    // and the 33 bytes needed in out.
    for (int i = 0; i < 16; ++i)
        std::snprintf(out + 2 * i, 3, fmt, digest[i]);
    out[32] = '\0';
}

void UMD5Creator::Digest(const void* data, uint32_t length, unsigned char digest[16])
{
    MD5_CTX ctx;
    MD5Init(&ctx);
    // A null pointer counts as empty input and gives the digest of zero bytes.
    if (length > 0 && data != nullptr)
        MD5Update(&ctx, static_cast<const unsigned char*>(data), length);
    MD5Final(digest, &ctx);
}

bool UMD5Creator::Encrypt(const void* data, uint32_t length, char* out, uint32_t outSize, bool lowerCase)
{
    // Null data is accepted with length 0 only; the checks come before anything is written to out.
    if (out == nullptr || outSize < 33 || (data == nullptr && length > 0))
        return false;
    unsigned char digest[16];
    Digest(data, length, digest);
    ToHex(digest, out, lowerCase);
    return true;
}

bool UMD5Creator::Encrypt(const char* text, char* out, uint32_t outSize)
{
    if (text == nullptr)
        return false;
    return Encrypt(text, static_cast<uint32_t>(std::strlen(text)), out, outSize, false);
}

bool UMD5Creator::FileMD5Sig(const char* path, char* out, uint32_t outSize)
{
    if (out == nullptr || outSize < 33 || path == nullptr)
        return false;
    UFile file;
    if (!file.Open(path, 0))
        return false;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[1024]);
    if (!buffer)
    {
        file.Close();
        return false;
    }
    MD5_CTX ctx;
    MD5Init(&ctx);
    int64_t left = file.GetLength();
    // A negative length counts as a failure, while an empty file skips the loop and gets the
    // digest of zero bytes.
    bool ok = left >= 0;
    while (ok && left > 0)
    {
        const int32_t want = left > 1024 ? 1024 : static_cast<int32_t>(left);
        const int32_t got = file.Read(buffer.get(), want);
        // A short read ends the run, so a digest of part of the file is never reported. A file of
        // 2500 bytes must deliver 1024, 1024 and 452.
        if (got != want)
        {
            ok = false;
            break;
        }
        MD5Update(&ctx, buffer.get(), static_cast<uint32_t>(got));
        left -= got;
    }
    unsigned char digest[16];
    // Runs after a failed read too, which clears the context; the digest is then dropped.
    MD5Final(digest, &ctx);
    file.Close();
    if (!ok)
        return false;
    ToHex(digest, out, false);
    return true;
}
