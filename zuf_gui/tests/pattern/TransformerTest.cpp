// The dot-sequence transformers: single-colour images against the dot lists
// an independent float32 model wrote for seeded random images and
// operation sequences, the worked examples, growth past the source box,
// and multi-colour images through a colour image.

#include "UBitPatternTransformer.h"
#include "UBitPatternTransformerFacade.h"

#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct TransformDots
{
    int w = 0;
    int h = 0;
    std::vector<short> dots; // x, y pairs
};

std::vector<short> TransformImage(short w, short h, const std::vector<short>& dots, short kind = 1)
{
    const int per = kind == 2 ? 4 : 2;
    std::vector<short> image = {static_cast<short>(dots.size() / per), kind, 0x00FF, 0x0000, 0, 0, w, h};
    image.insert(image.end(), dots.begin(), dots.end());
    return image;
}

TransformDots TransformRead(const short* image)
{
    TransformDots out;
    out.w = image[6];
    out.h = image[7];
    out.dots.assign(image + 8, image + 8 + 2 * image[0]);
    return out;
}

std::string TransformText(const TransformDots& d)
{
    std::ostringstream s;
    s << d.w << "x" << d.h << ":";
    for (size_t i = 0; i < d.dots.size(); i += 2)
        s << " " << d.dots[i] << "," << d.dots[i + 1];
    return s.str();
}

uint64_t TransformDigest(const TransformDots& d)
{
    uint32_t total = 0;
    for (size_t i = 0; i < d.dots.size(); i += 2)
    {
        const uint32_t dot = static_cast<uint32_t>(static_cast<uint16_t>(d.dots[i])) << 16 |
                             static_cast<uint16_t>(d.dots[i + 1]);
        total += static_cast<uint32_t>(i / 2 + 1) * dot;
    }
    return total;
}

TransformDots TransformParse(std::istringstream& line)
{
    TransformDots d;
    int n = 0;
    line >> d.w >> d.h >> n;
    d.dots.resize(2 * static_cast<size_t>(n));
    for (short& v : d.dots)
        line >> v;
    return d;
}
} // namespace

TEST(TransformerTest, MatchesTheFloatModelOperationByOperation)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/pattern/transform_cases.txt");
    ASSERT_TRUE(in.good());
    ScopedAssertRecorder asserts;
    std::string text;
    std::string caseName;
    std::vector<short> source;
    std::unique_ptr<UBitPatternTransformerFacade> facade;
    int cases = 0;
    int checks = 0;
    while (std::getline(in, text))
    {
        std::istringstream line(text);
        std::string word;
        line >> word;
        if (word == "case")
            caseName = text;
        else if (word == "source")
        {
            const TransformDots d = TransformParse(line);
            source = TransformImage(static_cast<short>(d.w), static_cast<short>(d.h), d.dots);
            facade = std::make_unique<UBitPatternTransformerFacade>(source.data());
            ASSERT_EQ(facade->Kind(), 1);
            ++cases;
        }
        else if (word == "rotate")
        {
            int d = 0, cx = 0, cy = 0;
            line >> d >> cx >> cy;
            facade->Rotate(static_cast<short>(d), static_cast<short>(cx), static_cast<short>(cy));
        }
        else if (word == "resize" || word == "bywidth")
        {
            int h = 0, cx = 0, cy = 0, w = 0, center = 0;
            line >> h >> cx >> cy >> w >> center;
            if (word == "resize")
                facade->Resize(static_cast<short>(h), static_cast<short>(cx), static_cast<short>(cy), center != 0);
            else
                facade->ResizeByHeight(static_cast<short>(h), static_cast<short>(cx), static_cast<short>(cy),
                                       static_cast<short>(w), center != 0);
        }
        else if (word == "digest")
        {
            // Long lists: box, count and an order-sensitive digest.
            SCOPED_TRACE(caseName);
            SCOPED_TRACE(text);
            int w = 0, h = 0, n = 0;
            uint64_t digest = 0;
            line >> w >> h >> n >> digest;
            const TransformDots got = TransformRead(facade->GetBitMapData(0));
            EXPECT_EQ(got.w, w);
            EXPECT_EQ(got.h, h);
            ASSERT_EQ(static_cast<int>(got.dots.size() / 2), n);
            EXPECT_EQ(TransformDigest(got), digest);
            ++checks;
        }
        else if (word == "expect")
        {
            SCOPED_TRACE(caseName);
            SCOPED_TRACE(text.substr(0, 80));
            const TransformDots expected = TransformParse(line);
            ASSERT_EQ(TransformText(TransformRead(facade->GetBitMapData(0))), TransformText(expected));
            ++checks;
        }
    }
    // Sixty random cases and one that doubles a full box six times, past
    // the source box's room and up to the most dots an image can count.
    EXPECT_EQ(cases, 61);
    EXPECT_GT(checks, cases);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST(TransformerTest, WorkedExamples)
{
    // A 10 x 10 image halved around (0, 0) with centring: (9, 9) -> (5, 5),
    // the box becomes 5 x 5 and the dot moves by (-2, -2).
    std::vector<short> image = TransformImage(10, 10, {9, 9});
    UBitPatternTransformerFacade half(image.data());
    half.Resize(5, 0, 0, true);
    EXPECT_EQ(TransformText(TransformRead(half.GetBitMapData(0))), "5x5: 3,3");

    // A quarter turn of a 3 x 3 box around its middle: (1, 0) -> (2, 1).
    std::vector<short> small = TransformImage(3, 3, {1, 0});
    UBitPatternTransformerFacade turn(small.data());
    turn.Rotate(90, 1, 1);
    EXPECT_EQ(TransformText(TransformRead(turn.GetBitMapData(0))), "3x3: 2,1");

    // The source's own height takes the moving branch and moves nothing.
    std::vector<short> same = TransformImage(6, 4, {0, 0, 5, 3, 2, 1});
    UBitPatternTransformerFacade keep(same.data());
    keep.Resize(4, 3, 2, false);
    EXPECT_EQ(TransformText(TransformRead(keep.GetBitMapData(0))), "6x4: 0,0 5,3 2,1");

    // A shrink without centring keeps every dot: none leaves the box.
    keep.Resize(2, 0, 0, false);
    EXPECT_EQ(TransformText(TransformRead(keep.GetBitMapData(0))), "6x4: 0,0 3,2 1,1");
}

TEST(TransformerTest, EmptyBoxesAndUnknownKindsAreReportedAndChangeNothing)
{
    ScopedAssertRecorder asserts;
    std::vector<short> flat = TransformImage(5, 0, {1, 0});
    UBitPatternTransformerFacade facade(flat.data());
    facade.Resize(10, 0, 0, true);
    facade.ResizeByHeight(10, 0, 0, 3, true);
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(TransformText(TransformRead(facade.GetBitMapData(0))), "5x0:");

    std::vector<short> narrow = TransformImage(0, 4, {0, 1});
    UBitPatternTransformerFacade byWidth(narrow.data());
    byWidth.ResizeByHeight(8, 0, 0, 3, false);
    EXPECT_EQ(asserts.Count(), 3u);

    UBitPatternTransformerFacade none(nullptr);
    EXPECT_EQ(none.Kind(), -1);
    none.Resize(3, 0, 0, false);
    none.Rotate(3, 0, 0);
    EXPECT_EQ(none.GetBitMapData(0), nullptr);
    std::vector<short> odd = TransformImage(3, 3, {1, 1}, 5);
    UBitPatternTransformerFacade unknown(odd.data());
    EXPECT_EQ(unknown.Kind(), -1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"sourceH > 0 && (width == 0 || sourceW > 0)",
                                                             "sourceH > 0 && (width == 0 || sourceW > 0)",
                                                             "sourceH > 0 && (width == 0 || sourceW > 0)",
                                                             "NULL != bit_buff", "false", "false", "false", "false"}));
}

TEST(TransformerTest, MultiColourImagesZoomThroughAColourImage)
{
    ScopedLargeBufPools pools; // the colour images' pixels
    ScopedAssertRecorder asserts;
    // Two opaque dots in a 4 x 2 box: red at (0, 0), green at (3, 1).
    std::vector<short> image = TransformImage(4, 2, {0, 0, 0x0000, static_cast<short>(0xFFFF), 3, 1, static_cast<short>(0xFF00),
                                                     static_cast<short>(0xFF00)},
                                              2);
    UBitPatternTransformerFacade facade(image.data());
    ASSERT_EQ(facade.Kind(), 2);
    const short* first = facade.GetBitMapData(0x010101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first[0], 2);
    EXPECT_EQ(first[1], 2);
    EXPECT_EQ(first[6], 4);
    EXPECT_EQ(first[7], 2);

    facade.Rotate(90, 0, 0); // nothing for colour images
    facade.Resize(4, 0, 0, true);
    const short* zoomed = facade.GetBitMapData(0x010101); // the first result is freed here
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed[6], 8);
    EXPECT_EQ(zoomed[7], 4);
    // The simple zoom copies a picture into a larger target unscaled.
    EXPECT_EQ(zoomed[0], 2);
    facade.ResizeByHeight(1, 0, 0, 100, false); // the width is not used
    const short* shrunk = facade.GetBitMapData(0x010101);
    EXPECT_EQ(shrunk[6], 2);
    EXPECT_EQ(shrunk[7], 1);
    ASSERT_EQ(shrunk[0], 1); // the red dot's column is sampled, the green one's row is not
    EXPECT_EQ(shrunk[8 + 3], static_cast<short>(0xFFFF));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

namespace
{
// The single-colour rotation as it was before it wrote its dots without a
// branch per pixel: a byte per cell, a test and an append per pixel.
class OldDotRotation
{
public:
    explicit OldDotRotation(const std::vector<short>& source)
    {
        const int n = std::max<int>(source[0], 0);
        m_Work.assign(source.begin(), source.begin() + 8 + 2 * n);
        m_Work[0] = static_cast<short>(n);
    }

    void Rotate(short degrees, short cx, short cy)
    {
        const int w = std::max<int>(m_Work[6], 0);
        const int h = std::max<int>(m_Work[7], 0);
        std::vector<unsigned char> matrix(static_cast<size_t>(w) * h, 0);
        for (int i = 0; i < m_Work[0]; ++i)
        {
            const int x = m_Work[8 + 2 * i];
            const int y = m_Work[8 + 2 * i + 1];
            if (x >= 0 && x < w && y >= 0 && y < h)
                matrix[static_cast<size_t>(y) * w + x] = 1;
        }
        m_Work.resize(8);
        m_Work[0] = 0;
        const double r = degrees * 3.14159 / 180;
        const auto c = static_cast<float>(std::cos(r));
        const auto n = static_cast<float>(std::sin(r));
        const float fx = static_cast<float>(cx);
        const float fy = static_cast<float>(cy);
        auto round = [](float v) { return static_cast<int>(v + 0.5f); };
        for (int y = 0; y < h; ++y)
        {
            const auto dy = static_cast<float>(y - cy);
            for (int x = 0; x < w; ++x)
            {
                const float dx = static_cast<float>(x - cx);
                const auto sx = static_cast<short>(round(dx * c + dy * n + fx));
                if (sx < 0 || sx >= w)
                    continue;
                const auto sy = static_cast<short>(round(dy * c - dx * n + fy));
                if (sy >= 0 && sy < h && matrix[static_cast<size_t>(sy) * w + sx] != 0 &&
                    m_Work[0] < UBitPatternTransformer::kMaxDots)
                {
                    m_Work.push_back(static_cast<short>(x));
                    m_Work.push_back(static_cast<short>(y));
                    ++m_Work[0];
                }
            }
        }
    }

    TransformDots Result() const
    {
        TransformDots out = TransformRead(m_Work.data());
        std::vector<short> kept;
        for (size_t i = 0; i < out.dots.size(); i += 2)
            if (out.dots[i] >= 0 && out.dots[i] < out.w && out.dots[i + 1] >= 0 && out.dots[i + 1] < out.h)
                kept.insert(kept.end(), {out.dots[i], out.dots[i + 1]});
        out.dots = kept;
        return out;
    }

private:
    std::vector<short> m_Work;
};
} // namespace

TEST(TransformerTest, RotationGivesTheDotsOfThePlainPixelWalk)
{
    std::mt19937 random(3307);
    // Boxes from empty to past the most dots an image holds, dots inside and
    // outside them, any angle, centres inside, outside and far away.
    const short sizes[][2] = {{0, 0}, {0, 5}, {1, 1}, {3, 7}, {16, 16}, {61, 40}, {200, 200}, {240, 180}};
    const short centres[] = {0, 1, 8, 100, -5, -300, 30000, -32768, 32767};
    int round = 0;
    for (const auto& size : sizes)
    {
        for (int i = 0; i < 12; ++i, ++round)
        {
            const short w = size[0], h = size[1];
            std::uniform_int_distribution<int> cx(-3, w + 3), cy(-3, h + 3);
            std::vector<short> dots;
            const int wanted = static_cast<int>(random() % (static_cast<unsigned>(w) * h + 4));
            for (int k = 0; k < std::min(wanted, 20000); ++k)
                dots.insert(dots.end(), {static_cast<short>(cx(random)), static_cast<short>(cy(random))});

            const std::vector<short> image = TransformImage(w, h, dots);
            UBitPatternTransformer now(image.data());
            OldDotRotation before(image);
            for (int step = 0; step < 2; ++step)
            {
                const auto degrees = static_cast<short>(static_cast<int>(random() % 1441) - 720);
                const short centreX = i % 3 == 0 ? centres[random() % 9] : static_cast<short>(cx(random));
                const short centreY = i % 3 == 0 ? centres[random() % 9] : static_cast<short>(cy(random));
                now.Rotate(degrees, centreX, centreY);
                before.Rotate(degrees, centreX, centreY);
            }
            const TransformDots expected = before.Result();
            ASSERT_EQ(TransformText(TransformRead(now.GetBitMapData())), TransformText(expected)) << "round " << round;
        }
    }
    // A full square of 181 x 181 dots in the corner of a larger box, turned
    // about its middle: a quarter turn also reads its first row for the
    // column past it (rounding towards zero takes -0.5 to 0), more dots than
    // an image holds, and both stop at the same one.
    std::vector<short> square;
    for (short y = 0; y < 181; ++y)
        for (short x = 0; x < 181; ++x)
            square.insert(square.end(), {x, y});
    const std::vector<short> image = TransformImage(200, 200, square);
    int full = 0;
    for (short degrees = -90; degrees <= 270; degrees += 15)
    {
        UBitPatternTransformer now(image.data());
        OldDotRotation before(image);
        now.Rotate(degrees, 90, 90);
        before.Rotate(degrees, 90, 90);
        const TransformDots expected = before.Result();
        full += expected.dots.size() == 2 * static_cast<size_t>(UBitPatternTransformer::kMaxDots) ? 1 : 0;
        ASSERT_EQ(TransformText(TransformRead(now.GetBitMapData())), TransformText(expected)) << degrees;
    }
    EXPECT_GT(full, 0);
}
