#include "UJpegHuffmanWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include <immintrin.h>

#include <jpeglib.h>
#include <jerror.h>
#include <jpegint.h>

// The coder: libjpeg hands it each MCU's quantised blocks (encode_mcu, in
// natural order), it writes their Huffman codes into a buffer of its own and
// copies that into the compression's destination. Per block:
// 1. the DC difference is coded on its own;
// 2. the 63 AC coefficients are put in zigzag order and, for the non-zero
//    ones (packed together), their size category, value bits and the run of
//    zeros before each are found 16 at a time;
// 3. each (run, size) symbol's code and length come from one table entry,
//    two codes are joined into one word and two such words into one where
//    they fit 56 bits (at high qualities they nearly always do: half as
//    many appends, each of which waits for the one before), and the words
//    go into a 64-bit bit buffer without a branch on its fill (the branch
//    mispredicted on most codes): every word writes eight bytes and moves
//    on by the whole bytes it completed. A 0xFF byte among them (rare)
//    takes a slow path that stuffs its zero byte;
// 4. a block with a run of 16 zeros or more before a coefficient needs
//    zero-run codes and is coded one coefficient at a time.
// Where the processor lacks the vector instructions, libjpeg's coder stays.

namespace
{
constexpr int kCoefficients = DCTSIZE2;
// Size categories of 8-bit data: AC coefficients take up to 10 bits, DC
// differences up to 11.
constexpr int kMaxAcBits = 10;
constexpr int kMaxDcBits = 11;
constexpr int kEndOfBlock = 0x00;
constexpr int kZeroRun = 0xF0;
// A block codes into at most a 16-bit DC code with 11 value bits, 63 AC
// codes of up to 16 bits with 10 value bits and a 16-bit end of block; with
// the pending bits before it, twice that when every byte is stuffed, and 16
// bytes that a word may write past its end.
constexpr std::size_t kMaxBlockBits = 16 + kMaxDcBits + 63 * (16 + kMaxAcBits) + 16;
constexpr std::size_t kMaxBlockBytes = 2 * ((kMaxBlockBits + 7) / 8 + 1) + 16;
constexpr std::size_t kBufferBytes = 16384;
// The most bits one Put appends: with up to 7 pending in the bit buffer,
// fewer than 64 are then pending, and at most seven bytes complete.
constexpr int kMaxPutBits = 56;

// Natural-order index of each zigzag position.
alignas(64) const std::uint16_t kZigzag[kCoefficients] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// One entry per symbol (run << 4 | size, or the size alone for DC): the
// symbol's code followed by room for its value bits, shifted left by 5, and
// the length of both in the low 5 bits. 0 for a symbol the table lacks.
struct CodeTable
{
    alignas(64) std::uint32_t entry[256];
};

std::uint32_t WordOf(std::uint32_t entry)
{
    return entry >> 5;
}
int LengthOf(std::uint32_t entry)
{
    return static_cast<int>(entry & 31);
}

// The canonical codes of a table (the JPEG standard's Annex C); false for a
// table whose code lengths do not make a prefix code.
bool Derive(const JHUFF_TBL& table, CodeTable& out)
{
    std::memset(out.entry, 0, sizeof out.entry);
    std::uint32_t code = 0;
    int symbol = 0;
    for (int length = 1; length <= 16; ++length)
    {
        for (int i = 0; i < table.bits[length]; ++i, ++code, ++symbol)
        {
            if (symbol >= 256)
                return false;
            const int value = table.huffval[symbol];
            const int size = value & 15;
            out.entry[value] = ((code << size) << 5) | static_cast<std::uint32_t>(length + size);
        }
        // No code may be all one bits.
        if (code >= (1u << length))
            return false;
        code <<= 1;
    }
    return true;
}

bool HoldsDcSymbols(const CodeTable& table)
{
    for (int size = 0; size <= kMaxDcBits; ++size)
        if (table.entry[size] == 0)
            return false;
    return true;
}

bool HoldsAcSymbols(const CodeTable& table)
{
    if (table.entry[kEndOfBlock] == 0 || table.entry[kZeroRun] == 0)
        return false;
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= kMaxAcBits; ++size)
            if (table.entry[run << 4 | size] == 0)
                return false;
    return true;
}

bool HasVectorUnit()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}
} // namespace

struct UJpegHuffmanWriter::State
{
    // First, so that libjpeg's pointer to it is a pointer to the state.
    jpeg_entropy_encoder pub;
    CodeTable dc[NUM_HUFF_TBLS];
    CodeTable ac[NUM_HUFF_TBLS];
    int lastDc[MAX_COMPS_IN_SCAN];
    // Bits not yet written, from the top: `used` (below 8) of them.
    std::uint64_t bits;
    int used;
    unsigned char* next;
    alignas(64) unsigned char buffer[kBufferBytes];
};

namespace
{
using State = UJpegHuffmanWriter::State;

State& StateOf(j_compress_ptr info)
{
    return *reinterpret_cast<State*>(info->entropy);
}

// Copies the coded bytes into the destination.
void Drain(j_compress_ptr info, State& state)
{
    const unsigned char* from = state.buffer;
    std::size_t left = static_cast<std::size_t>(state.next - state.buffer);
    jpeg_destination_mgr* dest = info->dest;
    while (left > 0)
    {
        if (dest->free_in_buffer == 0 && !dest->empty_output_buffer(info))
            ERREXIT(info, JERR_CANT_SUSPEND);
        const std::size_t count = left < dest->free_in_buffer ? left : dest->free_in_buffer;
        std::memcpy(dest->next_output_byte, from, count);
        dest->next_output_byte += count;
        dest->free_in_buffer -= count;
        from += count;
        left -= count;
    }
    state.next = state.buffer;
}

// Appends the low `length` bits of `word` (1 to kMaxPutBits); see the steps at
// the top of the file.
inline __attribute__((always_inline)) void Put(std::uint64_t word, int length, std::uint64_t& bits, int& used,
                                               unsigned char*& next)
{
    bits |= word << (64 - used - length);
    used += length;
    const int whole = used >> 3;
    const std::uint64_t bigEndian = __builtin_bswap64(bits);
    std::memcpy(next, &bigEndian, sizeof bigEndian);
    // The bytes that are 0xFF (and possibly bytes before one), among those
    // written now.
    const std::uint64_t ones = (~bits - 0x0101010101010101ull) & bits & 0x8080808080808080ull;
    const std::uint64_t written = ~(~std::uint64_t{0} >> (8 * whole));
    if (__builtin_expect((ones & written) != 0, 0))
    {
        for (int i = 0; i < whole; ++i)
        {
            const auto byte = static_cast<unsigned char>(bits >> (56 - 8 * i));
            *next++ = byte;
            if (byte == 0xFF)
                *next++ = 0;
        }
    }
    else
        next += whole;
    bits <<= 8 * whole;
    used &= 7;
}

// The size category of a value and its value bits (a negative value as its
// one's complement).
inline int SizeOf(int value)
{
    const unsigned magnitude = static_cast<unsigned>(value < 0 ? -value : value);
    return magnitude == 0 ? 0 : 32 - __builtin_clz(magnitude);
}
inline std::uint32_t ValueBits(int value, int size)
{
    return static_cast<std::uint32_t>(value + (value < 0 ? -1 : 0)) & ((1u << size) - 1);
}

// The AC coefficients of a block with a long zero run, one at a time.
void PutAcOneByOne(j_compress_ptr info, const JCOEF* block, std::uint64_t nonZero, const CodeTable& table,
                   std::uint64_t& bits, int& used, unsigned char*& next)
{
    int last = 0;
    while (nonZero != 0)
    {
        const int k = __builtin_ctzll(nonZero);
        nonZero &= nonZero - 1;
        int run = k - last - 1;
        last = k;
        const std::uint32_t zeroRun = table.entry[kZeroRun];
        for (; run > 15; run -= 16)
            Put(WordOf(zeroRun), LengthOf(zeroRun), bits, used, next);
        const int value = block[kZigzag[k]];
        const int size = SizeOf(value);
        if (size > kMaxAcBits)
            ERREXIT(info, JERR_BAD_DCT_COEF);
        const std::uint32_t entry = table.entry[run << 4 | size];
        Put(WordOf(entry) | ValueBits(value, size), LengthOf(entry), bits, used, next);
    }
}

#define ZUF_VECTOR_CODER __attribute__((target("avx512f,avx512bw,avx512cd,bmi,bmi2,popcnt")))

// GCC's 512-bit intrinsics start their results from an undefined register,
// which its flow analysis reports as an uninitialised value.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

ZUF_VECTOR_CODER boolean EncodeMcu(j_compress_ptr info, JBLOCKROW* blocks)
{
    State& state = StateOf(info);
    if (static_cast<std::size_t>(state.buffer + kBufferBytes - state.next) <
        kMaxBlockBytes * static_cast<std::size_t>(info->blocks_in_MCU))
        Drain(info, state);
    std::uint64_t bits = state.bits;
    int used = state.used;
    unsigned char* next = state.next;

    const __m512i zigzagLow = _mm512_load_si512(kZigzag);
    const __m512i zigzagHigh = _mm512_load_si512(kZigzag + 32);
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (int b = 0; b < info->blocks_in_MCU; ++b)
    {
        const JCOEF* block = blocks[b][0];
        const int component = info->MCU_membership[b];
        const jpeg_component_info* compptr = info->cur_comp_info[component];
        const CodeTable& dcTable = state.dc[compptr->dc_tbl_no];
        const CodeTable& acTable = state.ac[compptr->ac_tbl_no];

        const int difference = block[0] - state.lastDc[component];
        state.lastDc[component] = block[0];
        const int dcSize = SizeOf(difference);
        if (dcSize > kMaxDcBits)
            ERREXIT(info, JERR_BAD_DCT_COEF);
        const std::uint32_t dcEntry = dcTable.entry[dcSize];
        Put(WordOf(dcEntry) | ValueBits(difference, dcSize), LengthOf(dcEntry), bits, used, next);

        // Zigzag order, and which AC coefficients are not zero.
        const __m512i natural0 = _mm512_loadu_si512(block);
        const __m512i natural1 = _mm512_loadu_si512(block + 32);
        const __m512i zigzag0 = _mm512_permutex2var_epi16(natural0, zigzagLow, natural1);
        const __m512i zigzag1 = _mm512_permutex2var_epi16(natural0, zigzagHigh, natural1);
        const std::uint64_t nonZero = (std::uint64_t{_mm512_test_epi16_mask(zigzag0, zigzag0)} |
                                       std::uint64_t{_mm512_test_epi16_mask(zigzag1, zigzag1)} << 32) &
                                      ~std::uint64_t{1};

        // Per non-zero coefficient, packed: value bits << 16 | size << 8 | position.
        alignas(64) std::uint32_t packed[kCoefficients + 16];
        int count = 0;
        const __m512i quarters[4] = {_mm512_cvtepi16_epi32(_mm512_castsi512_si256(zigzag0)),
                                     _mm512_cvtepi16_epi32(_mm512_extracti64x4_epi64(zigzag0, 1)),
                                     _mm512_cvtepi16_epi32(_mm512_castsi512_si256(zigzag1)),
                                     _mm512_cvtepi16_epi32(_mm512_extracti64x4_epi64(zigzag1, 1))};
        __mmask16 tooLarge = 0;
        for (int q = 0; q < 4; ++q)
        {
            const __m512i value = quarters[q];
            const __m512i size =
                _mm512_sub_epi32(_mm512_set1_epi32(32), _mm512_lzcnt_epi32(_mm512_abs_epi32(value)));
            const __m512i valueBits = _mm512_and_si512(_mm512_add_epi32(value, _mm512_srai_epi32(value, 31)),
                                                       _mm512_sub_epi32(_mm512_sllv_epi32(one, size), one));
            const __m512i position = _mm512_add_epi32(lanes, _mm512_set1_epi32(16 * q));
            const auto mask = static_cast<__mmask16>(nonZero >> (16 * q));
            tooLarge |= _mm512_mask_cmpgt_epi32_mask(mask, size, _mm512_set1_epi32(kMaxAcBits));
            const __m512i item = _mm512_or_si512(
                _mm512_or_si512(_mm512_slli_epi32(valueBits, 16), _mm512_slli_epi32(size, 8)), position);
            _mm512_storeu_si512(packed + count, _mm512_maskz_compress_epi32(mask, item));
            count += __builtin_popcount(mask);
        }
        if (tooLarge != 0)
            ERREXIT(info, JERR_BAD_DCT_COEF);
        // What the last chunk reads past the coefficients is defined.
        _mm512_storeu_si512(packed + count, _mm512_setzero_si512());

        // Two codes per word, sixteen coefficients at a time.
        alignas(64) std::uint64_t words[kCoefficients / 2];
        alignas(64) std::uint64_t lengths[kCoefficients / 2];
        // And two such words joined, where their codes fit one Put.
        alignas(64) std::uint64_t quadWords[kCoefficients / 4];
        alignas(64) std::uint64_t quadLengths[kCoefficients / 4];
        __m512i previous = _mm512_setzero_si512();
        bool longRun = false;
        for (int j = 0; j < count; j += 16)
        {
            const __m512i item = _mm512_load_si512(packed + j);
            const auto valid = static_cast<__mmask16>(count - j >= 16 ? 0xFFFF : (1u << (count - j)) - 1);
            const __m512i position = _mm512_and_si512(item, _mm512_set1_epi32(63));
            const __m512i run =
                _mm512_sub_epi32(_mm512_sub_epi32(position, _mm512_alignr_epi32(position, previous, 15)), one);
            previous = position;
            if (_mm512_mask_cmpgt_epi32_mask(valid, run, _mm512_set1_epi32(15)) != 0)
            {
                longRun = true;
                break;
            }
            const __m512i symbol = _mm512_or_si512(_mm512_slli_epi32(run, 4),
                                                   _mm512_and_si512(_mm512_srli_epi32(item, 8), _mm512_set1_epi32(15)));
            // The entries, 32 of the table at a time.
            __m512i entry = _mm512_setzero_si512();
            const __m512i slice = _mm512_srli_epi32(symbol, 5);
            for (int s = 0; s < 8; ++s)
            {
                const __mmask16 in = _mm512_mask_cmpeq_epi32_mask(valid, slice, _mm512_set1_epi32(s));
                if (in == 0)
                    continue;
                const __m512i found = _mm512_permutex2var_epi32(_mm512_load_si512(acTable.entry + 32 * s), symbol,
                                                                _mm512_load_si512(acTable.entry + 32 * s + 16));
                entry = _mm512_mask_mov_epi32(entry, in, found);
            }
            const __m512i word = _mm512_or_si512(_mm512_srli_epi32(entry, 5), _mm512_maskz_srli_epi32(valid, item, 16));
            const __m512i length = _mm512_and_si512(entry, _mm512_set1_epi32(31));
            // Each 64-bit lane: the even coefficient's code, then the odd one's.
            const __m512i low = _mm512_set1_epi64(0xFFFFFFFF);
            const __m512i firstWord = _mm512_and_si512(word, low);
            const __m512i secondWord = _mm512_srli_epi64(word, 32);
            const __m512i firstLength = _mm512_and_si512(length, low);
            const __m512i secondLength = _mm512_srli_epi64(length, 32);
            const __m512i pairWord = _mm512_or_si512(_mm512_sllv_epi64(firstWord, secondLength), secondWord);
            const __m512i pairLength = _mm512_add_epi64(firstLength, secondLength);
            _mm512_store_si512(words + j / 2, pairWord);
            _mm512_store_si512(lengths + j / 2, pairLength);
            // Each even 64-bit lane joined with the odd one after it, the
            // four results packed: four coefficients' codes in one word.
            const __m512i neighbour = _mm512_setr_epi64(1, 0, 3, 2, 5, 4, 7, 6);
            const __m512i nextWord = _mm512_permutexvar_epi64(neighbour, pairWord);
            const __m512i nextLength = _mm512_permutexvar_epi64(neighbour, pairLength);
            const __m512i quadWord = _mm512_or_si512(_mm512_sllv_epi64(pairWord, nextLength), nextWord);
            const __m512i quadLength = _mm512_add_epi64(pairLength, nextLength);
            _mm256_store_si256(reinterpret_cast<__m256i*>(quadWords + j / 4),
                               _mm512_castsi512_si256(_mm512_maskz_compress_epi64(0x55, quadWord)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(quadLengths + j / 4),
                               _mm512_castsi512_si256(_mm512_maskz_compress_epi64(0x55, quadLength)));
        }
        if (longRun)
            PutAcOneByOne(info, block, nonZero, acTable, bits, used, next);
        else
            // Half as many appends, each a link of the chain through the
            // bit buffer; a joined word too long for one append goes as
            // its two halves.
            for (int q = 0; q < (count + 3) / 4; ++q)
            {
                const int length = static_cast<int>(quadLengths[q]);
                if (__builtin_expect(length <= kMaxPutBits, 1))
                    Put(quadWords[q], length, bits, used, next);
                else
                {
                    Put(words[2 * q], static_cast<int>(lengths[2 * q]), bits, used, next);
                    Put(words[2 * q + 1], static_cast<int>(lengths[2 * q + 1]), bits, used, next);
                }
            }
        if ((nonZero >> 63) == 0)
        {
            const std::uint32_t end = acTable.entry[kEndOfBlock];
            Put(WordOf(end), LengthOf(end), bits, used, next);
        }
    }
    state.bits = bits;
    state.used = used;
    state.next = next;
    return TRUE;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void StartPass(j_compress_ptr info, boolean gatherStatistics)
{
    if (gatherStatistics)
        ERREXIT(info, JERR_NOT_COMPILED);
    State& state = StateOf(info);
    std::memset(state.lastDc, 0, sizeof state.lastDc);
    state.bits = 0;
    state.used = 0;
    state.next = state.buffer;
}

void FinishPass(j_compress_ptr info)
{
    State& state = StateOf(info);
    // The last byte is filled with one bits.
    const int pad = (8 - state.used) & 7;
    if (pad != 0)
        Put((1u << pad) - 1, pad, state.bits, state.used, state.next);
    Drain(info, state);
}
} // namespace

UJpegHuffmanWriter::UJpegHuffmanWriter() = default;

UJpegHuffmanWriter::~UJpegHuffmanWriter() = default;

bool UJpegHuffmanWriter::Attach(jpeg_compress_struct* info)
{
    static const bool s_bVectorUnit = HasVectorUnit();
    if (!s_bVectorUnit || info == nullptr || info->global_state != CSTATE_SCANNING || info->next_scanline != 0)
        return false;
    if (info->data_precision != 8 || info->arith_code || info->optimize_coding || info->progressive_mode ||
        info->restart_interval != 0 || info->restart_in_rows != 0 || info->num_scans > 1 || info->comps_in_scan < 1 ||
        info->Ss != 0 || info->Se != kCoefficients - 1 || info->Ah != 0 || info->Al != 0)
        return false;
    if (!m_pState)
    {
        m_pState.reset(new (std::nothrow) State);
        if (!m_pState)
            return false;
    }
    State& state = *m_pState;
    for (int ci = 0; ci < info->comps_in_scan; ++ci)
    {
        const jpeg_component_info* compptr = info->cur_comp_info[ci];
        const int dc = compptr->dc_tbl_no;
        const int ac = compptr->ac_tbl_no;
        if (dc < 0 || dc >= NUM_HUFF_TBLS || ac < 0 || ac >= NUM_HUFF_TBLS || info->dc_huff_tbl_ptrs[dc] == nullptr ||
            info->ac_huff_tbl_ptrs[ac] == nullptr)
            return false;
        if (!Derive(*info->dc_huff_tbl_ptrs[dc], state.dc[dc]) || !HoldsDcSymbols(state.dc[dc]) ||
            !Derive(*info->ac_huff_tbl_ptrs[ac], state.ac[ac]) || !HoldsAcSymbols(state.ac[ac]))
            return false;
    }
    state.pub.start_pass = StartPass;
    state.pub.encode_mcu = EncodeMcu;
    state.pub.finish_pass = FinishPass;
    info->entropy = &state.pub;
    StartPass(info, FALSE);
    return true;
}
