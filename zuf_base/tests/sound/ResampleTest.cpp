/*
 * Checks the sample rate converter and the WAV mixer built around it, by exact comparison where
 * the arithmetic is defined and by signal-to-noise ratio against sox where it is not. The
 * reference functions spell out the filter one tap at a time, and the converter must match them
 * bit for bit at factors of 1 and above. Streams are also fed in pieces, which relies on
 * resample() reporting through its count argument how much input it used, so that the rest can be
 * offered again. The mixer tests write small WAV files, mix them and read the result back, with a
 * configuration root that names the folder for temporary files.
 */
#include "aflibConverter.h"
#include "UWavConverter.h"

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedBaseConfigRoot.h"
#include "WaveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <latch>
#include <thread>
#include <type_traits>

using namespace wave_test;

namespace
{
// Channels are interleaved, and channel c sounds at frequency + c * channelStep: 1000 with a step
// of 300 gives 1000 Hz and 1300 Hz. The amplitude must stay within 32767, because the rounded
// value is cast without clamping.
std::vector<int16_t> Sine(int count, double rate, double frequency, double amplitude, int channels = 1,
                          double channelStep = 0)
{
    std::vector<int16_t> v(size_t(count) * channels);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
            v[size_t(i) * channels + c] = static_cast<int16_t>(
                std::lround(amplitude * std::sin(2 * M_PI * (frequency + c * channelStep) * i / rate)));
    return v;
}

// Converts a whole mono stream, fed in pieces of `piece` samples, asking
// each time only for the outputs the input so far completes, then padding
// the end with silence.
std::vector<int16_t> ConvertInPieces(aflibConverter& converter, const std::vector<int16_t>& input, int piece,
                                     int64_t total)
{
    // Input handed over but not yet used up by the converter; what one call leaves behind goes
    // first in the next.
    std::vector<int16_t> pending;
    std::vector<int16_t> out;
    size_t next = 0;
    while (int64_t(out.size()) < total)
    {
        if (next < input.size())
        {
            const size_t n = std::min<size_t>(piece, input.size() - next);
            pending.insert(pending.end(), input.begin() + next, input.begin() + next + n);
            next += n;
        }
        else
            pending.resize(pending.size() + piece, 0);
        // Held to what is still missing, so the result has exactly `total` samples even when the
        // padding would allow more.
        const int want = static_cast<int>(
            std::min<int64_t>(converter.outputsFor(static_cast<int>(pending.size())), total - int64_t(out.size())));
        // Too little input for even one output: go round and add another piece. The loop still
        // ends, since silence keeps being added after the input runs out.
        if (want == 0)
            continue;
        std::vector<int16_t> made(want);
        // Passed by reference: the number of samples offered goes in and the number used comes
        // out. Erasing more or fewer than that would shift the stream.
        int inCount = static_cast<int>(pending.size());
        EXPECT_EQ(converter.resample(inCount, want, pending.data(), made.data()), want);
        pending.erase(pending.begin(), pending.begin() + inCount);
        out.insert(out.end(), made.begin(), made.end());
    }
    return out;
}

// Both vectors must reach to `to`, so callers compare the sizes first. At 60 dB the error is a
// thousandth of the signal: about 11 units RMS for a sine of amplitude 16000.
double SnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& test, size_t from, size_t to)
{
    double signal = 0;
    double noise = 0;
    for (size_t i = from; i < to; ++i)
    {
        signal += double(reference[i]) * reference[i];
        const double d = double(reference[i]) - test[i];
        noise += d * d;
    }
    // The floor keeps identical signals from dividing by zero; they give a very large finite
    // value.
    return 10 * std::log10(signal / std::max(noise, 1e-9));
}

TEST(ResampleFilterTest, TablesAreKaiserWindowedSincWings)
{
    struct Case
    {
        const aflibConverter::FilterTable& table;
        size_t entries;
        uint16_t nmult;
        uint16_t scale;
        std::vector<int16_t> first;
    };
    const Case cases[] = {
        {aflibConverter::SmallFilter(), 1536, 13, 13128, {32767, 32766, 32764, 32760, 32755, 32749, 32741, 32731}},
        {aflibConverter::LargeFilter(), 8192, 65, 14746, {32767, 32766, 32764, 32761, 32756, 32750, 32743, 32734}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entries);
        const auto& imp = c.table.imp;
        ASSERT_EQ(imp.size(), c.entries);
        // There are 256 entries per input sample, and a wing spans (nmult - 1) / 2 samples: 256 *
        // 12 / 2 = 1536 for the small filter and 256 * 64 / 2 = 8192 for the large one.
        EXPECT_EQ(imp.size(), 256u * (c.nmult - 1) / 2);
        EXPECT_EQ(c.table.nmult, c.nmult);
        EXPECT_EQ(c.table.scale, c.scale);
        EXPECT_EQ(std::vector<int16_t>(imp.begin(), imp.begin() + 8), c.first);
        // A sign change every 256 / 0.9 entries (the first entry past a
        // crossing may be a few further on where entries round to 0).
        std::vector<size_t> changes;
        // Entries of 0 are passed over, so 5, 0, -3 counts as one sign change, found at the -3.
        int16_t lastNonZero = imp[0];
        for (size_t i = 1; i < imp.size(); ++i)
        {
            if (imp[i] == 0)
                continue;
            if ((imp[i] < 0) != (lastNonZero < 0))
                changes.push_back(i);
            lastNonZero = imp[i];
        }
        // Keeps the loop below from passing on an empty list. Crossings lie about 284.4 entries
        // apart, so the small table has five, near 284, 569, 853, 1138 and 1422. The limit of
        // three quarters, 1152 entries, leaves the first four to be compared.
        ASSERT_GE(changes.size(), 5u);
        // (Far out in the wing the entries round to a few units and their
        // signs no longer mark the crossings.)
        for (size_t k = 0; k < changes.size() && changes[k] < imp.size() * 3 / 4; ++k)
            EXPECT_NEAR(double(changes[k]), (k + 1) * 256 / 0.9, 3.0) << k;
        // Differences: the next entry minus this one, the last minus itself.
        ASSERT_EQ(c.table.impD.size(), imp.size());
        for (size_t i = 0; i + 1 < imp.size(); ++i)
            ASSERT_EQ(c.table.impD[i], imp[i + 1] - imp[i]) << i;
        // The entry after the last counts as 0, so interpolation in the final step runs towards
        // silence.
        EXPECT_EQ(c.table.impD.back(), -imp.back());
    }
    // The small wing stops at -1 and not at 0, so its last difference is 1; the large wing has
    // faded to zeros well before its end.
    EXPECT_EQ(aflibConverter::SmallFilter().imp.back(), -1);
    const auto& large = aflibConverter::LargeFilter().imp;
    EXPECT_TRUE(std::all_of(large.end() - 64, large.end(), [](int16_t v) { return v == 0; }));
}

// The upsampling filter as its definition reads, one tap at a time: each
// wing of the table walks the input away from the output's position, taps
// 256 entries apart, each product rounded on its own; samples outside the
// stream are silence.
int32_t ReferenceWing(const aflibConverter::FilterTable& filter, bool interpolate, const std::vector<int16_t>& x,
                      int64_t index, uint32_t phase, int step)
{
    // The phase has 15 bits: the upper 8 choose one of the 256 entries between two samples, the
    // lower 7 the place between that entry and the next. Phase 20000 gives entry 156 and a = 32.
    int k = static_cast<int>(phase >> 7);
    const int a = static_cast<int>(phase & 127);
    int end = static_cast<int>(filter.imp.size());
    // The right wing leaves out the table's last entry, which only a walk starting at entry 255
    // would reach. At phase 0 its first sample lies a whole sample away, so it starts at entry
    // 256; starting at 0 would give that sample the centre weight the left wing has already used.
    if (step == 1)
    {
        --end;
        if (phase == 0)
            k += 256;
    }
    int32_t sum = 0;
    for (; k < end; k += 256, index += step)
    {
        // Entry 1000 with difference -30 and a = 64 becomes 1000 + ((-30 * 64) >> 7) = 985.
        int32_t t = filter.imp[k];
        if (interpolate)
            t += (filter.impD[k] * a) >> 7;
        t *= index >= 0 && index < int64_t(x.size()) ? x[size_t(index)] : 0;
        // Rounds this product to the nearest unit of 16384: 24576 has bit 13 set, grows to 32768
        // and gives 2. Rounding the sum instead would differ: two products of 8192 give 1 + 1
        // here, but 16384 >> 14 is 1.
        if (t & (1 << 13))
            t += 1 << 13;
        sum += t >> 14;
    }
    return sum;
}

std::vector<int16_t> ReferenceUpsample(const aflibConverter::FilterTable& filter, bool interpolate,
                                       const std::vector<int16_t>& x, double factor, double volume, int count)
{
    // Input samples per output, with 15 fractional bits. Factor 2 gives 16384; 48000 / 44100 gives
    // 30105.6, rounded to 30106. The exact comparison needs this rounded step, because the
    // positions build on it.
    const uint32_t step = static_cast<uint32_t>(32768.0 / factor + 0.5);
    // The volume is folded into the filter's scale and the fraction dropped: 13128 * 0.7 = 9189.6
    // becomes 9189.
    const int64_t scale = static_cast<uint16_t>(static_cast<int64_t>(filter.scale * volume));
    std::vector<int16_t> y(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        // The upper bits are the input index, the lower 15 the phase: output 3 at step 16384 is
        // 49152, so index 1 and phase 16384, halfway to sample 2.
        const uint64_t time = uint64_t(k) * step;
        const int64_t i = int64_t(time >> 15);
        int64_t v = ReferenceWing(filter, interpolate, x, i, uint32_t(time & 0x7FFF), -1);
        // The right wing measures from the other side: phase 8192 on the left is 24576 here. A
        // phase of 0 stays 0, which ReferenceWing treats as a full sample.
        v += ReferenceWing(filter, interpolate, x, i + 1, uint32_t((0 - time) & 0x7FFF), 1);
        // For a lone sample of 10000 at phase 0 under the large filter, the wing gives 19999, the
        // shift 4999, and (4999 * 14746 + 4096) >> 13 is 8998. The shift comes before the
        // multiplication, so its lost bits are part of the expected result. 64 bits keep loud sums
        // from wrapping before the clamp.
        v = (v >> 2) * scale;
        y[size_t(k)] = static_cast<int16_t>(std::clamp<int64_t>((v + (1 << 12)) >> 13, -32768, 32767));
    }
    return y;
}

// Upsampled output is exactly the filter's definition, sample for sample,
// on full-scale noise (which also drives the output into its limits).
TEST(ResampleConverterTest, UpsamplingEqualsTheFilterTapByTap)
{
    // No factor is below 1, because the reference describes upsampling only.
    const struct
    {
        bool large;
        bool interpolate;
        double factor;
        double volume;
    } cases[] = {{true, true, 2.0, 1.0},  {true, true, 48000.0 / 44100, 1.0}, {true, true, 1.5, 0.5},
                 {true, false, 2.0, 1.0}, {true, true, 1.0, 1.0},             {false, true, 2.0, 1.0},
                 {false, false, 44100.0 / 32000, 1.0}, {false, true, 3.0, 0.7}};
    // The fixed seed repeats the same noise on each run, so a reported position can be found
    // again.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<int16_t> input(20000);
    for (int16_t& v : input)
        v = static_cast<int16_t>(sample(rng));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.large ? "large " : "small ") << c.interpolate << " " << c.factor);
        aflibConverter converter(c.large, false, c.interpolate);
        converter.initialize(c.factor, 1, c.volume);
        std::vector<int16_t> padded = input;
        // The last real samples still need input to their right; the silence gives the filter that
        // reach.
        padded.resize(input.size() + 300, 0);
        int inCount = static_cast<int>(padded.size());
        const int count = std::min(static_cast<int>(input.size() * c.factor), converter.outputsFor(inCount));
        std::vector<int16_t> made(static_cast<size_t>(count));
        ASSERT_EQ(count, converter.resample(inCount, count, padded.data(), made.data()));
        const std::vector<int16_t> expected =
            ReferenceUpsample(c.large ? aflibConverter::LargeFilter() : aflibConverter::SmallFilter(), c.interpolate,
                              padded, c.factor, c.volume, count);
        // Reports the position of the first difference instead of printing tens of thousands of
        // samples.
        const auto diff = std::mismatch(made.begin(), made.end(), expected.begin());
        EXPECT_EQ(made.end(), diff.first) << "first difference at output " << (diff.first - made.begin());
    }
}

// The same on the inputs that stress the rounding and the limits (constant
// full scale of either sign, alternating extremes, silence, noise), in
// stereo (each channel-planar channel against the definition on its own),
// at factors meeting a few phases (1, 2, 4: each phase's taps made once and
// then reused, also across calls when the stream comes in pieces) or
// thousands of them in turn (1.0001, 48000 / 44100, 1.5, 3).
TEST(ResampleConverterTest, UpsamplingEqualsTheFilterOnEdgeInputsStereoAndInPieces)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    const int frames = 2500;
    std::vector<std::vector<int16_t>> signals;
    signals.push_back(std::vector<int16_t>(frames, -32768));
    signals.push_back(std::vector<int16_t>(frames, 32767));
    signals.emplace_back(frames);
    for (int i = 0; i < frames; ++i)
        signals.back()[size_t(i)] = static_cast<int16_t>(i % 2 ? 32767 : -32768);
    signals.push_back(std::vector<int16_t>(frames, 0));
    signals.emplace_back(frames);
    for (int16_t& v : signals.back())
        v = static_cast<int16_t>(sample(rng));
    const double factors[] = {2.0, 4.0, 1.0, 1.0001, 48000.0 / 44100, 1.5, 3.0};
    for (const bool large : {true, false})
        for (const bool interpolate : {true, false})
            for (const double factor : factors)
                for (size_t a = 0; a < signals.size(); ++a)
                {
                    // The partner for the second channel depends on the factor: five signals and a
                    // shift of 8 % 5 = 3 at factor 1, 29 % 5 = 4 at factor 4 and 15 % 5 = 0 at
                    // factor 2, where both channels carry the same signal.
                    const size_t b = (a + 1 + size_t(factor * 7)) % signals.size();
                    SCOPED_TRACE(testing::Message() << large << interpolate << " " << factor << " " << a << b);
                    const aflibConverter::FilterTable& filter =
                        large ? aflibConverter::LargeFilter() : aflibConverter::SmallFilter();
                    std::vector<int16_t> left = signals[a], right = signals[b];
                    left.resize(frames + 300, 0);
                    right.resize(frames + 300, 0);
                    // Planar means the whole left channel, then the whole right one. The second
                    // channel therefore starts at inCount in the input and at count in the output,
                    // not at alternate samples.
                    std::vector<int16_t> planar = left;
                    planar.insert(planar.end(), right.begin(), right.end());
                    const int count = static_cast<int>(frames * factor);
                    const double volume = factor == 3.0 ? 0.7 : 1.0;
                    const std::vector<int16_t> expectLeft =
                        ReferenceUpsample(filter, interpolate, left, factor, volume, count);
                    const std::vector<int16_t> expectRight =
                        ReferenceUpsample(filter, interpolate, right, factor, volume, count);

                    aflibConverter converter(large, false, interpolate);
                    converter.initialize(factor, 2, volume);
                    int inCount = static_cast<int>(left.size());
                    // If the 300 samples of padding were too few for the filter's reach, this
                    // would stop the test before incomplete outputs were compared.
                    ASSERT_GE(converter.outputsFor(inCount), count);
                    std::vector<int16_t> made(size_t(count) * 2);
                    ASSERT_EQ(count, converter.resample(inCount, count, planar.data(), made.data()));
                    EXPECT_TRUE(std::equal(expectLeft.begin(), expectLeft.end(), made.begin()));
                    EXPECT_TRUE(std::equal(expectRight.begin(), expectRight.end(), made.begin() + count));

                    aflibConverter pieces(large, false, interpolate);
                    pieces.initialize(factor, 1, volume);
                    // Gets the signal without padding, since ConvertInPieces adds its own silence.
                    // 2500 samples in pieces of 517 make four full pieces and one of 432, so piece
                    // borders fall at uneven places in the phase cycle.
                    EXPECT_EQ(expectLeft, ConvertInPieces(pieces, signals[a], 517, count));
                }
}

TEST(ResampleConverterTest, OwnsItsBuffers)
{
    // With both kinds of copying ruled out, two converters cannot end up as copies of one stream's
    // state.
    EXPECT_FALSE(std::is_copy_constructible_v<aflibConverter>);
    EXPECT_FALSE(std::is_copy_assignable_v<aflibConverter>);
}

// The filter's reach must fit the input buffers' spare room; factors that
// need more are refused instead of moving samples from past the buffers.
TEST(ResampleConverterTest, RefusesFactorsWhoseReachExceedsTheBuffers)
{
    struct Case
    {
        bool large;
        double factor;
        bool accepted;
    };
    // The margins noted here follow (nmult + 1) / 2 / factor + 10: 33 / 0.14 + 10 = 245.7 for the
    // large filter and 7 * 35 + 10 = 255 for the small one. The limit thus lies between 255 and
    // 263.8, and a change to the buffers' spare room would move it.
    const Case cases[] = {
        {true, 0.14, true},         // margin 245.7
        {true, 0.13, false},        // margin 263.8
        {true, 0.1, false},         // margin 340
        {false, 1 / 35.0, true},    // margin 255
        {false, 1 / 40.0, false},   // margin 290
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        aflibConverter converter(c.large, false, true);
        converter.initialize(c.factor, 1, 1.0);
        std::vector<int16_t> input(20000, 1000);
        // Half of what the input could give, so the filter does not run short of input: 20000 *
        // 0.14 / 2 = 1400.
        const int outCount = static_cast<int>(input.size() * c.factor) / 2;
        // A value the converter would not produce from a constant 1000, so an untouched output can
        // be recognised after a refusal.
        std::vector<int16_t> output(outCount, 12345);
        int inCount = static_cast<int>(input.size());
        const int made = converter.resample(inCount, outCount, input.data(), output.data());
        if (c.accepted)
        {
            // The check starts at the middle, past the outputs that still reach back into the
            // silence before the stream. The small filter passes a constant at about 0.89 of its
            // level, hence 890.
            EXPECT_EQ(made, outCount);
            // A constant passes at (near) unit gain once the filter is filled.
            for (int i = outCount / 2; i < outCount; ++i)
                ASSERT_NEAR(output[i], c.large ? 1000 : 890, 12) << i;
        }
        else
        {
            // The refusal shows in the result of resample(), not at initialize().
            EXPECT_EQ(made, -1);
            EXPECT_EQ(output[0], 12345);
        }
    }
}

// A stream fed in small pieces comes out sample for sample as when fed at
// once: the converter carries its history and position between calls.
TEST(ResampleConverterTest, StreamInPiecesEqualsStreamAtOnce)
{
    // Covers raising and lowering the rate, both filters and the linear mode, since each has to
    // carry its position from call to call.
    const struct
    {
        bool large;
        bool linear;
        double factor;
    } cases[] = {{true, false, 2.0}, {true, false, 48000.0 / 44100}, {true, false, 0.5}, {false, false, 1.5},
                 {false, true, 0.75}};
    const std::vector<int16_t> input = Sine(30000, 22050, 1234, 20000);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.factor);
        const int64_t total = static_cast<int64_t>(input.size() * c.factor);
        aflibConverter whole(c.large, c.linear, true);
        whole.initialize(c.factor, 1, 1.0);
        aflibConverter pieces(c.large, c.linear, true);
        pieces.initialize(c.factor, 1, 1.0);
        // A piece of 1 << 20 exceeds the 30000 samples, so the first call offers the entire
        // signal; pieces of 333 spread it over 91 feeds.
        const std::vector<int16_t> a = ConvertInPieces(whole, input, 1 << 20, total);
        const std::vector<int16_t> b = ConvertInPieces(pieces, input, 333, total);
        ASSERT_EQ(a.size(), size_t(total));
        EXPECT_EQ(a, b);
    }
}

// Converters of different streams running at once do not share their
// progress through the caller's input.
TEST(ResampleConverterTest, ConvertersOnDifferentThreadsStayApart)
{
    const std::vector<int16_t> one = Sine(60000, 22050, 440, 15000);
    const std::vector<int16_t> two = Sine(60000, 22050, 3000, 9000);
    auto convert = [](const std::vector<int16_t>& input) {
        aflibConverter converter(true, false, true);
        converter.initialize(2.0, 1, 1.0);
        std::vector<int16_t> in = input;
        // The last 200 outputs are left off, since they lie within 100 input samples of the end,
        // where the filter would lack input.
        std::vector<int16_t> out(in.size() * 2 - 200);
        int inCount = static_cast<int>(in.size());
        converter.resample(inCount, static_cast<int>(out.size()), in.data(), out.data());
        return out;
    };
    // Made one after the other on this thread, as the results the parallel runs must repeat. The
    // two tones differ, so input progress mixed up between the converters would change the
    // samples.
    const std::vector<int16_t> expectOne = convert(one);
    const std::vector<int16_t> expectTwo = convert(two);
    for (int round = 0; round < 4; ++round)
    {
        std::vector<int16_t> gotOne;
        std::vector<int16_t> gotTwo;
        // Releases both threads together; otherwise the first might be done before the second
        // begins. A latch works once, so each round makes its own.
        std::latch start(2);
        std::thread a([&] {
            start.arrive_and_wait();
            gotOne = convert(one);
        });
        std::thread b([&] {
            start.arrive_and_wait();
            gotTwo = convert(two);
        });
        // Both threads are joined before the results are read and before an ASSERT can leave the
        // function: destroying a thread that is still joinable ends the program.
        a.join();
        b.join();
        ASSERT_EQ(gotOne, expectOne) << round;
        ASSERT_EQ(gotTwo, expectTwo) << round;
    }
}

// Downsampling against sox's rate effect.
TEST(ResampleConverterTest, DownsampledSinesMatchSox)
{
    // Each tone lies below half the target rate, so it survives the conversion: 7000 Hz is under
    // 11025 Hz.
    const struct
    {
        int from;
        int to;
        double frequency;
    } cases[] = {{44100, 22050, 1000}, {44100, 22050, 7000}, {48000, 32000, 2500}};
    ScopedTempDir dir;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frequency);
        const std::vector<int16_t> input = Sine(c.from, c.from, c.frequency, 16000);
        const std::string in = dir / "in.wav";
        const std::string ref = dir / "ref.wav";
        WriteSamples(in, 1, c.from, input);
        // -D turns off sox's dither, whose random noise would otherwise count as error.
        ASSERT_EQ(RunProgram({"sox", "-D", in, ref, "rate", "-v", std::to_string(c.to)}), 0);
        const Samples expected = ReadSamples(ref);
        const double factor = double(c.to) / c.from;
        aflibConverter converter(true, false, true);
        converter.initialize(factor, 1, 1.0);
        const std::vector<int16_t> got = ConvertInPieces(converter, input, 1000, int64_t(input.size() * factor));
        // SnrDb indexes both vectors with one range, so different lengths must stop the test here.
        ASSERT_EQ(got.size(), expected.data.size());
        // A tenth of a second is left out at each end, 2205 samples at 22050 Hz, because the two
        // filters treat the start and the end of the stream differently.
        EXPECT_GE(SnrDb(expected.data, got, c.to / 10, got.size() - c.to / 10), 60.0);
    }
}

// Gives each test its own folder for WAV files and a second one for the mixer's temporary files.
// Keeping them apart lets a test count what the mixer leaves behind without seeing its own inputs.
class WavConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root has to be in place before mix_wav is called, since the temporary path comes
        // from this configuration.
        m_pRoot = std::make_unique<ScopedBaseConfigRoot>("[CONFIG]\nMIX_WAV_TEMP_PATH=" + m_Temp.Path() + "\n");
    }
    void TearDown() override { m_pRoot.reset(); }

    std::string Path(const std::string& name) const { return m_Dir / name; }

    ScopedTempDir m_Dir;
    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedBaseConfigRoot> m_pRoot;
};

TEST_F(WavConverterTest, MixesSampleExactly)
{
    struct Case
    {
        const char* name;
        uint16_t channels1;
        std::vector<int16_t> wav1;
        uint16_t channels2;
        std::vector<int16_t> wav2;
        uint16_t outChannels;
        std::vector<int16_t> expected;
    };
    // A mono input is added to both channels: 100 with the frame 1, 2 gives 101, 102. Sums are
    // clamped, not wrapped, so 60000 becomes 32767, while 32767 - 32768 is -1 as usual. Where one
    // input ends, the rest of the other passes unchanged.
    const Case cases[] = {
        {"mono and stereo", 1, {100, -200, 300}, 2, {1, 2, 3, 4, 5, 6}, 2, {101, 102, -197, -196, 305, 306}},
        {"stereo and mono", 2, {1, 2, 3, 4}, 1, {10, 20}, 2, {11, 12, 23, 24}},
        {"clamped", 1, {30000, -30000, 32767}, 1, {30000, -30000, -32768}, 1, {32767, -32768, -1}},
        {"second longer", 1, {1, 2}, 1, {10, 20, 30, 40}, 1, {11, 22, 30, 40}},
        {"first longer", 2, {1, 2, 3, 4, 5, 6}, 2, {10, 20}, 2, {11, 22, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteSamples(Path("a.wav"), c.channels1, 8000, c.wav1);
        WriteSamples(Path("b.wav"), c.channels2, 8000, c.wav2);
        UWavConverter converter;
        ASSERT_TRUE(converter.mix_wav(Path("a.wav").c_str(), Path("b.wav").c_str(), Path("out.wav").c_str()));
        const Samples out = ReadSamples(Path("out.wav"));
        EXPECT_EQ(out.format.nChannels, c.outChannels);
        EXPECT_EQ(out.format.nSamplesPerSec, 8000u);
        EXPECT_EQ(out.data, c.expected);
    }
    // Longer than a 1024-frame chunk: the chunks join exactly.
    std::vector<int16_t> a(5000);
    // 3000 frames are two chunks and 952 frames, so this input ends inside the third chunk, while
    // the longer one goes on to a fifth, partly filled chunk.
    std::vector<int16_t> b(3000);
    std::vector<int16_t> sum(5000);
    for (int i = 0; i < 5000; ++i)
    {
        // From i = 4682 on, i * 7 passes 32767 and the cast wraps: 32774 becomes -32762. The
        // second input has ended by then, so the expected sum is this value itself; where both
        // overlap, the sum is 4 * i, at most 11996, and is not clamped.
        a[i] = static_cast<int16_t>(i * 7);
        if (i < 3000)
            b[i] = static_cast<int16_t>(-i * 3);
        sum[i] = static_cast<int16_t>(a[i] + (i < 3000 ? b[i] : 0));
    }
    WriteSamples(Path("a.wav"), 1, 8000, a);
    WriteSamples(Path("b.wav"), 1, 8000, b);
    UWavConverter converter;
    ASSERT_TRUE(converter.mix_wav(Path("a.wav").c_str(), Path("b.wav").c_str(), Path("out.wav").c_str()));
    EXPECT_EQ(ReadSamples(Path("out.wav")).data, sum);
}

TEST_F(WavConverterTest, RefusesWhatItCannotMixAndWritesNothing)
{
    WriteSamples(Path("a.wav"), 1, 8000, {1, 2, 3});
    // A well-formed file with 8-bit samples, so the sample size is what gets it refused.
    const std::string eightBit = Riff(Chunk("fmt ", PcmFmtBody(1, 8000, 8)) + Chunk("data", "\x80\x81"));
    WriteWholeFile(Path("b8.wav"), eightBit);
    WriteSamples(Path("c3.wav"), 3, 8000, {1, 2, 3});
    UWavConverter converter;
    EXPECT_FALSE(converter.mix_wav(Path("a.wav").c_str(), Path("b8.wav").c_str(), Path("out.wav").c_str()));
    EXPECT_FALSE(converter.mix_wav(Path("a.wav").c_str(), Path("missing.wav").c_str(), Path("out.wav").c_str()));
    EXPECT_FALSE(converter.mix_wav(Path("a.wav").c_str(), Path("c3.wav").c_str(), Path("out.wav").c_str()));
    // The three refusals share one output name, so a file left by one of them would show here.
    EXPECT_FALSE(FileExists(Path("out.wav")));

    // The same readable file is given twice at one rate, so the missing temporary path is the
    // reason for the refusal, even though nothing needs resampling.
    m_pRoot = std::make_unique<ScopedBaseConfigRoot>("[CONFIG]\n");
    EXPECT_FALSE(converter.mix_wav(Path("a.wav").c_str(), Path("a.wav").c_str(), Path("out.wav").c_str()));
    EXPECT_FALSE(FileExists(Path("out.wav")));
}

// Mixing a file with silence at a higher rate gives the file resampled to
// that rate; compared with sox's rate effect, away from the band edge.
TEST_F(WavConverterTest, ResampledSinesMatchSox)
{
    const struct
    {
        int from;
        int to;
        double frequency;
    } cases[] = {{22050, 44100, 1000}, {22050, 44100, 8000}, {11025, 44100, 3000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frequency);
        // Stereo, a different tone in each channel; 2.5 s, many 1000-frame chunks.
        const int frames = c.from * 5 / 2;
        // The second channel sounds 300 Hz higher, so swapped or blended channels would ruin the
        // ratio.
        WriteSamples(Path("sine.wav"), 2, c.from, Sine(frames, c.from, c.frequency, 16000, 2, 300));
        // Widened before multiplying: 55125 * 44100 is about 2.43 billion, more than a 32-bit int
        // holds.
        const int outFrames = static_cast<int>(int64_t(frames) * c.to / c.from);
        WriteSamples(Path("silence.wav"), 2, c.to, std::vector<int16_t>(size_t(outFrames) * 2, 0));
        UWavConverter converter;
        ASSERT_TRUE(
            converter.mix_wav(Path("silence.wav").c_str(), Path("sine.wav").c_str(), Path("out.wav").c_str()));
        ASSERT_EQ(RunProgram({"sox", "-D", Path("sine.wav"), Path("ref.wav"), "rate", "-v", std::to_string(c.to)}),
                  0);
        const Samples got = ReadSamples(Path("out.wav"));
        const Samples expected = ReadSamples(Path("ref.wav"));
        ASSERT_EQ(got.data.size(), expected.data.size());
        // A tenth of a second counted in interleaved samples: 4410 frames are 8820 samples.
        const size_t edge = size_t(c.to / 10) * 2;
        EXPECT_GE(SnrDb(expected.data, got.data, edge, got.data.size() - edge), 60.0);
        // The temporary file is gone.
        EXPECT_EQ(FileCountIn(m_Temp.Path()), 0);
    }
}

// The output is as long as the input at the new rate: per-chunk rounding
// does not add up over the file.
TEST_F(WavConverterTest, ResampledLengthDoesNotDrift)
{
    // Dropping the fraction in each 1000-frame chunk would show here: 44100 frames to 48000 Hz
    // would give 44 * 1088 + 108 = 47980 frames instead of 48000.
    const struct
    {
        int from;
        int to;
        int frames;
    } cases[] = {{44100, 48000, 44100}, {8000, 11025, 12345}, {22050, 32000, 999}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        WriteSamples(Path("in.wav"), 1, c.from, Sine(c.frames, c.from, 500, 8000));
        // One silent sample is enough to set the higher rate; the length then comes from in.wav.
        // That file is the first argument here and the resampled one, while the sox comparison has
        // it second, so both positions are covered.
        WriteSamples(Path("silence.wav"), 1, c.to, {0});
        UWavConverter converter;
        ASSERT_TRUE(converter.mix_wav(Path("in.wav").c_str(), Path("silence.wav").c_str(), Path("out.wav").c_str()));
        // The fraction is dropped once, for the whole file: 12345 frames from 8000 to 11025 Hz are
        // 17012.95, so 17012.
        EXPECT_EQ(ReadSamples(Path("out.wav")).data.size(),
                  static_cast<size_t>(double(c.frames) * (double(c.to) / c.from)));
    }
}
} // namespace
