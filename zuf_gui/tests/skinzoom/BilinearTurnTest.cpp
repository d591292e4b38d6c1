// The bilinear turn against the vector painter filling the same rectangle
// under the same transform: every canvas pixel must be the same, over many
// angles, zooms, picture sizes, odd positions and pictures running off the
// canvas, with and without anti-aliased edges.

#include "UBilinearTurn.h"
#include "UZavazevPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double kTurnPi = 3.14159265358979323846;

// Straight-alpha pixels: opaque, empty and translucent ones mixed, with
// colour values up to full even where alpha is low.
std::vector<unsigned> TurnRandomPicture(int width, int height, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned> pixels(static_cast<size_t>(width) * height);
    for (unsigned& p : pixels)
    {
        const uint32_t kind = random() % 8;
        const uint32_t alpha = kind < 4 ? 0xFFu : kind == 4 ? 0u : random() & 0xFFu;
        p = alpha << 24 | (random() & 0x00FFFFFFu);
    }
    return pixels;
}

// One drawing: the transform as painter calls, given to both sides.
struct TurnCase
{
    std::string name;
    int srcW, srcH;
    int canvasW, canvasH;
    bool antialias;
    // Whether the turn should mostly be drawn here: a picture large enough
    // for its frame to tell the translation apart, not at or near a right
    // angle (left to cairo).
    bool counted;
    std::function<void(const std::function<void(int, int)>& translate,
                       const std::function<void(double, double)>& scale,
                       const std::function<void(double)>& rotate)>
        ops;
};

struct TurnResult
{
    bool fast;
    bool same;
    int differing;
    bool clearedOnRefusal;
    // Clearing what it drew leaves the canvas all 0; after a refusal there
    // is nothing to clear.
    bool clearsItsDrawing;
};

TurnResult CompareTurn(const TurnCase& turn, const std::vector<unsigned>& source)
{
    std::vector<unsigned> ours(static_cast<size_t>(turn.canvasW) * turn.canvasH, 0u);
    std::vector<unsigned> theirs(ours.size(), 0u);

    UBilinearTurn fast;
    EXPECT_TRUE(fast.SetCanvas(ours.data(), turn.canvasW, turn.canvasH, turn.antialias));
    fast.SetSource(source.data(), turn.srcW, turn.srcH, turn.srcW);
    turn.ops([&](int x, int y) { fast.Translate(x, y); }, [&](double x, double y) { fast.Scale(x, y); },
             [&](double a) { fast.Rotate(a); });
    const bool drawn = fast.Fill();
    const bool cleared = drawn || std::all_of(ours.begin(), ours.end(), [](unsigned p) { return p == 0; });
    UZavazevPainter painter(theirs.data(), turn.canvasW, turn.canvasH, turn.antialias);
    _ps_image* image = UZavazevPainter::ImageCreateWithData(
        reinterpret_cast<char*>(const_cast<unsigned*>(source.data())), turn.srcW, turn.srcH, turn.srcW);
    turn.ops([&](int x, int y) { painter.Translate(x, y); }, [&](double x, double y) { painter.Scale(x, y); },
             [&](double a) { painter.Rotate(a); });
    painter.Rectangle(0, 0, turn.srcW, turn.srcH);
    UZavazevPainter::SetImageAllowTransparent(image, true);
    painter.SetSourceImage(image);
    painter.Fill();
    UZavazevPainter::ImageDestroy(image);

    int differing = 0;
    if (drawn)
        for (size_t i = 0; i < ours.size(); ++i)
            differing += ours[i] != theirs[i];
    const bool clears = fast.ClearDrawn() == drawn &&
                        std::all_of(ours.begin(), ours.end(), [](unsigned p) { return p == 0; }) &&
                        !fast.ClearDrawn();
    return {drawn, differing == 0, differing, cleared, clears};
}

std::string TurnLabel(const char* what, double a, double b)
{
    std::ostringstream s;
    s << what << "_" << a << "_" << b;
    return s.str();
}

// Turns about the picture's corner placed on the canvas centre, then zoomed
// (as the rotated skin pictures are drawn), over a grid of angles and zooms.
std::vector<TurnCase> CornerTurns()
{
    std::vector<TurnCase> turns;
    const double angles[] = {1, 7.3, 30, 45, 89.9, 90, 91, 135, 180.5, 270, -120, 359};
    const double zooms[][2] = {{1, 1}, {1.5, 1.5}, {2, 1.25}, {1, 3}};
    const int sizes[][2] = {{37, 29}, {120, 90}, {9, 9}};
    for (const auto& size : sizes)
        for (const auto& zoom : zooms)
            for (const double angle : angles)
                for (const bool antialias : {true, false})
                {
                    const int side = static_cast<int>(2 * std::ceil(3 * std::hypot(size[0], size[1]))) + 4;
                    TurnCase t;
                    t.name = TurnLabel("corner", angle, zoom[0] * 10 + zoom[1]) + "_" + std::to_string(size[0]) +
                             (antialias ? "_aa" : "_mono");
                    t.srcW = size[0];
                    t.srcH = size[1];
                    t.canvasW = t.canvasH = side;
                    t.antialias = antialias;
                    const double radians = angle * kTurnPi / 180;
                    t.counted = size[0] * size[1] >= 5000 &&
                                std::min(std::fabs(std::sin(radians)), std::fabs(std::cos(radians))) /
                                        std::max(zoom[0], zoom[1]) >
                                    0.01;
                    const double zx = zoom[0], zy = zoom[1];
                    t.ops = [side, zx, zy, angle](const auto& translate, const auto& scale, const auto& rotate) {
                        translate(side / 2, side / 2);
                        scale(zx, zy);
                        rotate(angle * kTurnPi / 180);
                    };
                    turns.push_back(t);
                }
    return turns;
}

// Turns about the middle of a canvas larger than the picture, the picture
// at odd positions, some running off the canvas.
std::vector<TurnCase> CentreTurns()
{
    std::vector<TurnCase> turns;
    struct Place
    {
        int canvasW, canvasH, left, top;
    };
    const Place places[] = {{300, 300, 50, 50}, {151, 149, 7, 3}, {120, 90, -30, 41}, {97, 211, 60, 150}};
    const double angles[] = {0.6, 13, 44.9, 200, 333.3};
    for (const Place& place : places)
        for (const double angle : angles)
            for (const bool antialias : {false, true})
            {
                TurnCase t;
                t.name = TurnLabel("centre", angle, place.left) + (antialias ? "_aa" : "_mono");
                t.srcW = 200;
                t.srcH = 200;
                t.canvasW = place.canvasW;
                t.canvasH = place.canvasH;
                t.antialias = antialias;
                // A picture the canvas cuts is left to the painter.
                t.counted = &place == &places[0];
                const int w = place.canvasW, h = place.canvasH, left = place.left, top = place.top;
                t.ops = [=](const auto& translate, const auto&, const auto& rotate) {
                    translate(w / 2, h / 2);
                    rotate(angle * kTurnPi / 180);
                    translate(-(w / 2), -(h / 2));
                    translate(left, top);
                };
                turns.push_back(t);
            }
    return turns;
}

// Turns of many sizes, zooms and angles about the picture's corner at odd
// canvas positions, from a fixed seed.
std::vector<TurnCase> SeededTurns()
{
    std::vector<TurnCase> turns;
    std::mt19937 random(20261230);
    for (int i = 0; i < 160; ++i)
    {
        TurnCase t;
        t.srcW = 40 + static_cast<int>(random() % 121);
        t.srcH = 40 + static_cast<int>(random() % 121);
        const double zx = 1 + (random() % 1500) / 1000.0, zy = 1 + (random() % 1500) / 1000.0;
        const double angle = (random() % 360000) / 1000.0;
        t.antialias = (i & 1) == 0;
        const int reach = static_cast<int>(std::ceil(std::max(zx, zy) * std::hypot(t.srcW, t.srcH))) + 3;
        t.canvasW = 2 * reach + static_cast<int>(random() % 7);
        t.canvasH = 2 * reach + static_cast<int>(random() % 7);
        const int cx = reach + static_cast<int>(random() % 3), cy = reach + static_cast<int>(random() % 3);
        const double radians = angle * kTurnPi / 180;
        t.counted = std::min(std::fabs(std::sin(radians)), std::fabs(std::cos(radians))) / std::max(zx, zy) > 0.01 &&
                    t.srcW * t.srcH >= 5000;
        t.name = TurnLabel("seeded", angle, i) + (t.antialias ? "_aa" : "_mono");
        t.ops = [=](const auto& translate, const auto& scale, const auto& rotate) {
            translate(cx, cy);
            scale(zx, zy);
            rotate(radians);
        };
        turns.push_back(t);
    }
    return turns;
}

// The skin pictures' turn and the rotating picture's turns at the sizes the
// benchmarks time.
std::vector<TurnCase> TimedTurns()
{
    std::vector<TurnCase> turns;
    TurnCase skin;
    skin.name = "skin_256_30_zoom15";
    skin.srcW = skin.srcH = 256;
    skin.canvasW = skin.canvasH = 1092;
    skin.antialias = true;
    skin.counted = true;
    skin.ops = [](const auto& translate, const auto& scale, const auto& rotate) {
        translate(546, 546);
        scale(1.5, 1.5);
        rotate(30 * 3.14159265 / 180);
    };
    turns.push_back(skin);
    for (const int degrees : {1, 17, 60, 151, 299})
    {
        TurnCase t;
        t.name = "picture_200_" + std::to_string(degrees);
        t.srcW = t.srcH = 200;
        t.canvasW = t.canvasH = 300;
        t.antialias = false;
        t.counted = true;
        t.ops = [degrees](const auto& translate, const auto&, const auto& rotate) {
            translate(150, 150);
            rotate(degrees * 3.14159265358979 / 180);
            translate(-150, -150);
            translate(50, 50);
        };
        turns.push_back(t);
    }
    return turns;
}
} // namespace

TEST(BilinearTurn, GivesThePaintersPixelsForEveryTurnItDraws)
{
    int eligible = 0, fast = 0;
    for (const std::vector<TurnCase>& table : {CornerTurns(), CentreTurns(), SeededTurns(), TimedTurns()})
        for (const TurnCase& turn : table)
        {
            SCOPED_TRACE(turn.name);
            const std::vector<unsigned> source =
                TurnRandomPicture(turn.srcW, turn.srcH, static_cast<uint32_t>(std::hash<std::string>()(turn.name)));
            const TurnResult r = CompareTurn(turn, source);
            EXPECT_TRUE(r.same) << r.differing << " pixels differ";
            EXPECT_TRUE(r.clearedOnRefusal);
            EXPECT_TRUE(r.clearsItsDrawing);
            if (turn.counted)
            {
                ++eligible;
                fast += r.fast;
            }
        }
    // Refusing is always safe, but a turn that refused much would be no
    // faster: refusals are left to turns whose frame samples happen not to
    // tell two translations apart.
    EXPECT_GE(fast * 10, eligible * 9) << fast << " of " << eligible << " drawn";
}

// Sampling with 128-bit vectors only, as on processors without wider ones:
// the same pixels.
TEST(BilinearTurn, GivesThePaintersPixelsWithNarrowVectorsToo)
{
    struct Restore
    {
        ~Restore() { UBilinearTurn::AllowWideVectors(true); }
    } restore;
    UBilinearTurn::AllowWideVectors(false);
    int fast = 0;
    for (const std::vector<TurnCase>& table : {SeededTurns(), TimedTurns()})
        for (const TurnCase& turn : table)
        {
            SCOPED_TRACE(turn.name);
            const std::vector<unsigned> source =
                TurnRandomPicture(turn.srcW, turn.srcH, static_cast<uint32_t>(std::hash<std::string>()(turn.name)));
            const TurnResult r = CompareTurn(turn, source);
            EXPECT_TRUE(r.same) << r.differing << " pixels differ";
            EXPECT_TRUE(r.clearsItsDrawing);
            fast += r.fast;
        }
    EXPECT_GE(fast, 100);
}

// A picture turned step by step, the transform built up over many calls as
// the rotating picture widget does, stays the painter's at every step.
TEST(BilinearTurn, FollowsATransformBuiltUpStepByStep)
{
    constexpr int kSide = 150, kPicture = 100;
    const std::vector<unsigned> source = TurnRandomPicture(kPicture, kPicture, 7);
    std::vector<unsigned> ours(kSide * kSide), theirs(kSide * kSide);
    UBilinearTurn fast;
    ASSERT_TRUE(fast.SetCanvas(ours.data(), kSide, kSide, false));
    fast.SetSource(source.data(), kPicture, kPicture, kPicture);
    UZavazevPainter painter(theirs.data(), kSide, kSide, false);
    _ps_image* image = UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(const_cast<unsigned*>(source.data())),
                                                            kPicture, kPicture, kPicture);
    int drawn = 0;
    const int left = (kSide - kPicture) / 2;
    for (int step = 1; step <= 40; ++step)
    {
        SCOPED_TRACE(step);
        std::fill(ours.begin(), ours.end(), 0u);
        std::fill(theirs.begin(), theirs.end(), 0u);
        const double turn = 0.13 * (step % 7 == 0 ? -1 : 1);
        fast.Translate(kSide / 2, kSide / 2);
        painter.Translate(kSide / 2, kSide / 2);
        fast.Rotate(turn);
        painter.Rotate(turn);
        fast.Translate(-(kSide / 2), -(kSide / 2));
        painter.Translate(-(kSide / 2), -(kSide / 2));
        fast.Translate(left, left);
        painter.Translate(left, left);
        const bool done = fast.Fill();
        painter.SetSourceImage(image);
        painter.Rectangle(0, 0, kPicture, kPicture);
        painter.Fill();
        fast.Translate(-left, -left);
        painter.Translate(-left, -left);
        if (done)
        {
            ++drawn;
            EXPECT_EQ(ours, theirs);
        }
        else
            EXPECT_TRUE(std::all_of(ours.begin(), ours.end(), [](unsigned p) { return p == 0; }));
    }
    UZavazevPainter::ImageDestroy(image);
    EXPECT_GE(drawn, 32);
}

// What it leaves to the painter: pictures not turned (cairo copies or
// scales them with its own fast code), reduced ones (cairo filters them
// otherwise), ones the canvas cuts, and anything before a canvas and a
// picture are given.
TEST(BilinearTurn, LeavesUnturnedReducedAndUnsetDrawingsToThePainter)
{
    const std::vector<unsigned> source = TurnRandomPicture(100, 80, 3);
    std::vector<unsigned> canvas(400 * 400, 0u);
    const auto refuses = [&](const std::function<void(UBilinearTurn&)>& ops) {
        UBilinearTurn fast;
        fast.SetCanvas(canvas.data(), 400, 400, true);
        fast.SetSource(source.data(), 100, 80, 100);
        ops(fast);
        const bool drawn = fast.Fill();
        return !drawn && std::all_of(canvas.begin(), canvas.end(), [](unsigned p) { return p == 0; });
    };
    EXPECT_TRUE(refuses([](UBilinearTurn& t) { t.Translate(200, 200); }));
    EXPECT_TRUE(refuses([](UBilinearTurn& t) {
        t.Translate(200, 200);
        t.Scale(1.5, 1.5);
    }));
    EXPECT_TRUE(refuses([](UBilinearTurn& t) {
        t.Translate(200, 200);
        t.Scale(0.5, 2);
        t.Rotate(0.4);
    }));
    EXPECT_TRUE(refuses([](UBilinearTurn& t) {
        t.Translate(200, 200);
        t.Scale(1, 0.9);
        t.Rotate(1.1);
    }));
    // Running off the canvas.
    EXPECT_TRUE(refuses([](UBilinearTurn& t) {
        t.Translate(350, 200);
        t.Scale(1.2, 1.1);
        t.Rotate(1.1);
    }));
    // The same turn, enlarged instead, is drawn.
    EXPECT_FALSE(refuses([](UBilinearTurn& t) {
        t.Translate(200, 200);
        t.Scale(1.2, 1.1);
        t.Rotate(1.1);
    }));
    std::fill(canvas.begin(), canvas.end(), 0u);

    UBilinearTurn unset;
    unset.Rotate(0.5);
    EXPECT_FALSE(unset.Fill());
    UBilinearTurn noPicture;
    ASSERT_TRUE(noPicture.SetCanvas(canvas.data(), 400, 400, false));
    noPicture.Rotate(0.5);
    EXPECT_FALSE(noPicture.Fill());
    EXPECT_FALSE(noPicture.SetCanvas(nullptr, 10, 10, false));
    EXPECT_FALSE(noPicture.SetCanvas(canvas.data(), 0, 10, false));
}

// The caller's pixels are read at each fill: a changed picture is drawn as
// it is now, as the painter draws it.
TEST(BilinearTurn, DrawsThePictureAsItIsAtEachFill)
{
    std::vector<unsigned> source = TurnRandomPicture(50, 40, 11);
    TurnCase turn;
    turn.name = "changed";
    turn.srcW = 50;
    turn.srcH = 40;
    turn.canvasW = turn.canvasH = 160;
    turn.antialias = true;
    turn.counted = true;
    turn.ops = [](const auto& translate, const auto& scale, const auto& rotate) {
        translate(80, 80);
        scale(1.25, 1.25);
        rotate(0.7);
    };
    UBilinearTurn fast;
    std::vector<unsigned> ours(160 * 160, 0u), theirs(160 * 160, 0u);
    ASSERT_TRUE(fast.SetCanvas(ours.data(), 160, 160, true));
    fast.SetSource(source.data(), 50, 40, 50);
    turn.ops([&](int x, int y) { fast.Translate(x, y); }, [&](double x, double y) { fast.Scale(x, y); },
             [&](double a) { fast.Rotate(a); });
    ASSERT_TRUE(fast.Fill());
    std::fill(ours.begin(), ours.end(), 0u);
    for (size_t i = 0; i < source.size(); i += 3)
        source[i] ^= 0x80FF00FFu;
    ASSERT_TRUE(fast.Fill());
    const TurnResult r = CompareTurn(turn, source);
    ASSERT_TRUE(r.fast);
    UZavazevPainter painter(theirs.data(), 160, 160, true);
    _ps_image* image = UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(source.data()), 50, 40, 50);
    painter.Translate(80, 80);
    painter.Scale(1.25, 1.25);
    painter.Rotate(0.7);
    painter.Rectangle(0, 0, 50, 40);
    painter.SetSourceImage(image);
    painter.Fill();
    UZavazevPainter::ImageDestroy(image);
    EXPECT_EQ(ours, theirs);
}
