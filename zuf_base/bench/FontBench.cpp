// Text widths of 1,000 captions of mixed ASCII and GBK text: a font
// descriptor's GetStringDim (ASCII in DejaVu Sans, GBK in a split Type 1
// font) against summing FreeType advances directly on the same faces with a
// per-face advance cache, in the same iterations and with warm caches.
// "ratio" is the direct time over ours: the goal is at least 0.8.

#include "RudevUrudev.h"
#include "UFTFontManager.h"
#include "UFontAttribute.h"
#include "UFontDescriptor.h"
#include "UString.h"
#include "UUIFontGroup.h"
#include "UZufBaseDataExchangeCenter.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const std::string kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBlockFile = "/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb";
// In points: FreeType gets it as kSize * 64 at 96 dpi, so 12 points become 12 * 96 / 72 = 16
// pixels. The font attributes take the same number.
constexpr int kSize = 12;
constexpr int kCaptions = 1000;
// GBK has 126 lead bytes (0x81 to 0xFE) of 190 characters each: 23,940 ordinals in blocks of 256
// take 94 blocks, 0 to 93.
constexpr int kBlockFiles = 94;

// A font folder with DejaVu Sans and a split Type 1 font whose block files
// are all the same Type 1 face.
std::string MakeFontFolder()
{
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/fontbench.XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(dir + "/fontconfig.txt") << "FontConfig\n{DEJAVU,DejaVu Sans,Sans}\n{GBSong,GB Song,Song}\n";
    fs::create_symlink(kSansFile, dir + "/DEJAVU_Regular.ttf");
    const std::string split = dir + "/pfb/GBSong_Regular";
    fs::create_directories(split);
    // The upper bound is included: 95 links, GB-Song00.pfb to GB-Song94.pfb.
    for (int k = 0; k <= kBlockFiles; ++k)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "/GB-Song%.2d.pfb", k);
        fs::create_symlink(kBlockFile, split + name);
    }
    return dir;
}

// Captions of 4 to 24 characters: ASCII and GB 2312 hanzi of the rows that
// are full (GBK bytes).
std::vector<std::string> MakeCaptions()
{
    // The fixed seed keeps the captions the same from run to run, so that results can be compared.
    std::mt19937 rng(2026);
    // With these lead and trail bytes the ordinals run from 9026 to 16339, so the captions touch
    // blocks 35 to 63. The ASCII range leaves out the space.
    std::uniform_int_distribution<int> length(4, 24), kind(0, 2), ascii(0x21, 0x7E), lead(0xB0, 0xD6),
        trail(0xA1, 0xFE);
    std::vector<std::string> captions;
    for (int i = 0; i < kCaptions; ++i)
    {
        std::string text;
        for (int n = length(rng); n > 0; --n)
        {
            // One character in three is a hanzi of two bytes, so a caption of 24 characters can be
            // up to 48 bytes long.
            if (kind(rng) == 0)
            {
                text += static_cast<char>(lead(rng));
                text += static_cast<char>(trail(rng));
            }
            else
            {
                text += static_cast<char>(ascii(rng));
            }
        }
        captions.push_back(text);
    }
    return captions;
}

// The direct way: FreeType faces at the same size, advances cached per face.
class DirectAdvances
{
public:
    DirectAdvances()
    {
        FT_Init_FreeType(&m_Library);
        m_Sans = Open(kSansFile);
        // The same file is opened once per block, which gives each block its own advance cache
        // like the separate files of the split font.
        for (int k = 0; k < kBlockFiles; ++k)
            m_Blocks.push_back(Open(kBlockFile));
    }
    ~DirectAdvances()
    {
        // Also frees the faces opened from this library, so they are not closed one by one.
        FT_Done_FreeType(m_Library);
    }

    // Expects complete GBK text: a byte of 0x80 or more counts as a lead byte and the byte after
    // it is read without a length check.
    int Width(const std::string& text)
    {
        int width = 0;
        for (size_t i = 0; i < text.size();)
        {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80)
            {
                width += Advance(m_Sans, FT_Get_Char_Index(m_Sans.face, byte));
                ++i;
                continue;
            }
            const int trailByte = static_cast<unsigned char>(text[i + 1]);
            // Trail bytes run from 0x40 to 0xFE without 0x7F, hence the 1 taken off above it. D6
            // D0 gives 85 * 190 + 144 - 1 = 16293, which is block 63, glyph 165.
            const int ordinal = (byte - 0x81) * 190 + (trailByte - 0x40) - (trailByte > 0x7F ? 1 : 0);
            // The remainder is the glyph index itself, with no character map lookup as for ASCII,
            // so a block face needs a glyph for each index used.
            width += Advance(m_Blocks[static_cast<size_t>(ordinal / 256)], static_cast<unsigned>(ordinal % 256));
            i += 2;
        }
        return width;
    }

private:
    struct Face
    {
        FT_Face face = nullptr;
        std::vector<int> advances;
    };

    Face Open(const std::string& path)
    {
        Face f;
        FT_New_Face(m_Library, path.c_str(), 0, &f.face);
        FT_Set_Char_Size(f.face, 0, kSize * 64, 96, 96);
        // One slot per glyph; -1 marks an advance that has not been loaded yet.
        f.advances.assign(static_cast<size_t>(f.face->num_glyphs), -1);
        return f;
    }

    int Advance(Face& f, unsigned glyph)
    {
        int& advance = f.advances[glyph];
        if (advance < 0)
        {
            FT_Load_Glyph(f.face, glyph, FT_LOAD_NO_BITMAP);
            // The advance is in 64ths of a pixel and is cut to whole pixels per glyph, before
            // summing: 576 becomes 9.
            advance = static_cast<int>(f.face->glyph->advance.x / 64);
        }
        return advance;
    }

    FT_Library m_Library = nullptr;
    Face m_Sans;
    std::vector<Face> m_Blocks;
};

// Runs fn once and returns the elapsed microseconds; what fn computes has to leave through its
// captures.
template <class Fn>
double Time(Fn fn)
{
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_StringDimVsFreeTypeAdvances(benchmark::State& state)
{
    const std::string folder = MakeFontFolder();
    UString dir(folder.c_str());
    UZufBaseDataExchangeCenter::Instance()->SetFontDir(dir);
    RudevUrudev::SetSystemFontMgr(UFTFontManager::Instance());
    const UFontAttribute sans("DejaVu Sans", kSize, false, false, false, false, false);
    const UFontAttribute song("GB Song", kSize, false, false, false, false, false);
    UUIFontGroup::Instance()->AddGroup("Default", sans, sans);
    UFontDescriptor descriptor;
    descriptor.SetFontAttribute(sans, song);

    const std::vector<std::string> captions = MakeCaptions();
    DirectAdvances direct;
    long oursTotal = 0, directTotal = 0;
    // Warm both caches.
    for (const std::string& c : captions)
    {
        oursTotal += descriptor.GetStringDim(c.c_str()).width;
        directTotal += direct.Width(c);
    }
    // The warming pass doubles as a check: the ratio means something only if both sides arrive at
    // the same widths.
    if (oursTotal != directTotal)
        state.SkipWithError("the two ways measure different widths");

    double oursUs = 0, directUs = 0;
    for (auto _ : state)
    {
        long ours = 0, theirs = 0;
        oursUs += Time([&] {
            for (const std::string& c : captions)
                ours += descriptor.GetStringDim(c.c_str()).width;
        });
        directUs += Time([&] {
            for (const std::string& c : captions)
                theirs += direct.Width(c);
        });
        // Using the sums keeps the compiler from dropping the measured loops.
        benchmark::DoNotOptimize(ours);
        benchmark::DoNotOptimize(theirs);
    }
    const double n = double(state.iterations());
    state.counters["total_width"] = double(oursTotal);
    state.counters["ours_us"] = oursUs / n;
    state.counters["freetype_us"] = directUs / n;
    // A ratio of the summed times, not a mean of ratios: 800 us direct against 1000 us ours gives
    // 0.8, just at the goal.
    state.counters["ratio"] = directUs / oursUs;
    state.counters["goal"] = 0.8;

    // The registration is cleared before the manager is released, so that it does not point to a
    // released object.
    RudevUrudev::SetSystemFontMgr(nullptr);
    UFTFontManager::ReleaseForTesting();
    fs::remove_all(folder);
}
} // namespace

// The benchmark's own time covers both sides together; the counters tell them apart.
BENCHMARK(BM_StringDimVsFreeTypeAdvances);
