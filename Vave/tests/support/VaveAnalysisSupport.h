#pragma once

// What the analysis engine's tests share: frames served from memory, a
// fresh engine behind the holder, the exam description of synthetic loops,
// the numpy reference (tests/tools/vave_reference.py) and the loops of a
// known bolus.

#include "ContrastImageInfo.h"
#include "NumpyPeer.h"
#include "ScopedVaveExam.h"
#include "UEnvironmentConfig.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVavePrivateDefaults.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveWholeTICStudy.h"
#include "VavePrivateInfoSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vave_analysis_test
{
// Frames from memory, one byte vector each (any length); frames listed as
// missing, or beyond the list, read as 0 bytes. onRead, when set, runs
// before each read.
class MemoryFrameReader : public UVaveRgbFrameReader
{
public:
    MemoryFrameReader() : UVaveRgbFrameReader(nullptr, 0, 0, nullptr) {}

    int64_t ReadFrame(int32_t i, const unsigned char** data, int64_t* time) override
    {
        m_Reads.push_back(i);
        if (onRead)
        {
            onRead(i);
        }
        if (time)
        {
            *time = 0;
        }
        if (i < 0 || size_t(i) >= frames.size() || missing.count(i) != 0 || frames[size_t(i)].empty())
        {
            if (data)
            {
                *data = nullptr;
            }
            return 0;
        }
        if (data)
        {
            *data = frames[size_t(i)].data();
        }
        return static_cast<int64_t>(frames[size_t(i)].size());
    }

    const std::vector<int32_t>& Reads() const { return m_Reads; }

    std::vector<std::vector<uint8_t>> frames;
    std::set<int32_t> missing;
    std::function<void(int32_t)> onRead;

private:
    std::vector<int32_t> m_Reads;
};

// The holder of the engine once the exam manager has been used: the manager
// makes the engine at its first use, so a scope that looked at the holder
// before that use and put back what it saw (no engine) after it would leave
// the manager without the engine it made, which no program has; the views
// then read no engine at all in the tests that come after.
inline UVaveAnalyseProcMng* EngineHolderOfAStartedExamManager()
{
    UVaveExamDataMng::GetInstance();
    return UVaveAnalyseProcMng::GetInstance();
}

// A fresh engine behind the holder, ready; at the end the holder is as it
// was found (an engine, ready, or none) once the exam manager had started.
class ScopedAnalysisEngine
{
public:
    ScopedAnalysisEngine()
        : m_bHadEngine(EngineHolderOfAStartedExamManager()->GetProc() != nullptr),
          m_bWasReady(UVaveAnalyseProcMng::GetInstance()->IsReady())
    {
        UVaveAnalyseProcMng::GetInstance()->Create();
        UVaveAnalyseProcMng::GetInstance()->SetReady();
    }
    ~ScopedAnalysisEngine()
    {
        UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
        holder->ResetForTesting();
        if (m_bHadEngine)
        {
            holder->Create();
        }
        if (m_bWasReady)
        {
            holder->SetReady();
        }
    }
    ScopedAnalysisEngine(const ScopedAnalysisEngine&) = delete;
    ScopedAnalysisEngine& operator=(const ScopedAnalysisEngine&) = delete;

    UImgImpContrastAnalyseProc* operator->() const { return UVaveAnalyseProcMng::GetInstance()->GetProc(); }
    UImgImpContrastAnalyseProc& operator*() const { return *UVaveAnalyseProcMng::GetInstance()->GetProc(); }

private:
    bool m_bHadEngine;
    bool m_bWasReady;
};

// A fresh exam data manager and engine over the configuration file in
// `folder`, as a new program starts (the old exam and engine go first: the
// exam first, as its studies wait for their calculations, which use the
// engine until they end).
inline void StartFreshProgram(const std::string& folder, std::unique_ptr<ScopedVaveExam>& exam,
                              std::unique_ptr<ScopedAnalysisEngine>& engine)
{
    exam.reset();
    engine.reset();
    exam = std::make_unique<ScopedVaveExam>(folder + "/root");
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile((folder + "/envconfig.ini").c_str());
    engine = std::make_unique<ScopedAnalysisEngine>();
}

// Waits for the calculation of every study of the exam: the whole-image
// curve's, the global region's and each local region's.
inline void AwaitCalculations(UVaveExamDataMng* exam)
{
    if (UVaveWholeTICStudy* whole = exam->GetWholeTicStudy())
        whole->WaitForCalc();
    if (UVaveGlobalROIStudy* global = exam->GetGlobalStudy())
        global->WaitForCalc();
    for (size_t i = 0; i < exam->GetLocalStudyCount(); ++i)
        exam->GetLocalStudyAt(i)->WaitForCalc();
}

// An exam of frameWidth x frameHeight RGB frames whose contrast rectangle is
// (left, top, width, height).
inline ContrastImageInfo ImageInfo(UVaveRgbFrameReader* source, int32_t frames, int32_t frameWidth,
                                   int32_t frameHeight, int32_t left, int32_t top, int32_t width, int32_t height,
                                   int32_t mode = CONVERSION_LUMA)
{
    ContrastImageInfo info;
    info.pFrameSource = source;
    info.nFrameCount = frames;
    info.nLeft = left;
    info.nTop = top;
    info.nWidth = width;
    info.nHeight = height;
    info.nTrackLeft = -1;
    info.fFrameRate = 10.0F;
    info.nFrameWidth = frameWidth;
    info.nFrameHeight = frameHeight;
    info.nBitsPerPixel = 24;
    info.nConversionMode = mode;
    return info;
}

// The opened exam as the whole-image study describes it: the first of its
// two regions is the contrast image, at the left of the packed frames, the
// second the tissue image beside it.
inline ContrastImageInfo OpenedExamImageInfo(UVaveExamDataMng* exam, UVaveRgbFrameReader* reader)
{
    const std::vector<URegionDcmFormat> regions = exam->GetRegionList();
    EXPECT_EQ(regions.size(), 2u);
    if (regions.size() < 2)
    {
        return ContrastImageInfo{};
    }
    ContrastImageInfo info = ImageInfo(reader, exam->GetFrameCount(), exam->GetFrameWidth(), exam->GetFrameHeight(), 0,
                                       0, int32_t(regions[0].RegionLocationMaxX1 - regions[0].RegionLocationMinX0),
                                       int32_t(regions[0].RegionLocationMaxY1 - regions[0].RegionLocationMinY0),
                                       exam->GetConversionMode());
    info.fFrameRate = float(exam->GetFrameRate());
    info.nTrackLeft = int32_t(regions[1].RegionLocationMinX0 - regions[0].RegionLocationMinX0);
    info.PrivateInfo = exam->GetPrivateInfo();
    return info;
}

inline std::string ReferenceScript()
{
    return std::string(TEST_DATA_DIR) + "/../tools/vave_reference.py";
}

// Runs the reference; its numbers, empty when it failed.
inline std::vector<double> Reference(const std::vector<std::string>& args)
{
    std::vector<double> numbers;
    EXPECT_TRUE(RunNumpyScript(ReferenceScript(), args, numbers)) << "the numpy reference failed";
    return numbers;
}

// The frame options of the reference for frames written to `framesFile`.
inline std::vector<std::string> ReferenceFrameArgs(const std::string& privateJson, int mode,
                                                   const std::string& framesFile, const ContrastImageInfo& info,
                                                   int32_t offsetX = 0, int32_t offsetY = 0)
{
    return {"--private",      privateJson,
            "--mode",         std::to_string(mode),
            "--frames",       framesFile,
            "--frame-width",  std::to_string(info.nFrameWidth),
            "--frame-height", std::to_string(info.nFrameHeight),
            "--count",        std::to_string(info.nFrameCount),
            // Negative numbers must not read as options.
            "--rect=" + std::to_string(info.nLeft) + "," + std::to_string(info.nTop) + "," +
                std::to_string(info.nWidth) + "," + std::to_string(info.nHeight),
            "--offset=" + std::to_string(offsetX) + "," + std::to_string(offsetY)};
}

// Pixels for the reference's --pixels, one "x y" line each.
inline void WritePixelPairs(const std::string& path, const std::vector<UPoint>& pixels)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const UPoint& p : pixels)
    {
        out << p.GetX() << " " << p.GetY() << "\n";
    }
}

// The global region's tracked offsets of the first `frames` frames for the
// reference's --offsets, one "dx dy" line each.
inline void WriteTrackOffsets(const std::string& path, int32_t frames)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int32_t f = 0; f < frames; ++f)
    {
        int16_t dx = 0, dy = 0;
        UVaveAnalyseProcMng::GetInstance()->GetTrackOffset(0, f, dx, dy);
        out << dx << " " << dy << "\n";
    }
}

inline void WriteFrames(const std::string& path, const std::vector<std::vector<uint8_t>>& frames)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::vector<uint8_t>& f : frames)
    {
        out.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
    }
}

// A loop of a lognormal bolus A / (s t sqrt(2 pi)) exp(-(ln t - mu)^2 /
// (2 s^2)) in the contrast rectangle, over a grey level that varies across
// the image, with Gaussian noise; elsewhere random tissue. Each pixel's grey
// level (rounded, clamped) is shown as grey or through the colour map.
struct BolusLoop
{
    int32_t frames = 40;
    int32_t frameWidth = 64;
    int32_t frameHeight = 40;
    int32_t left = 8;
    int32_t top = 4;
    int32_t width = 40;
    int32_t height = 30;
    double peakGrey = 120.0;
    double mu = 2.5;
    double sigma = 0.5;
    // Seconds per frame; frame i shows the bolus at t = (i + 1) dt.
    double dt = 0.5;
    double noise = 2.0;
    uint32_t seed = 7;

    double Bolus(int32_t frame) const
    {
        const double t = (frame + 1) * dt;
        const double pdf = std::exp(-std::pow(std::log(t) - mu, 2) / (2 * sigma * sigma)) /
                           (sigma * t * std::sqrt(2 * M_PI));
        // A chosen so that the curve's highest value is peakGrey.
        const double mode = std::exp(mu - sigma * sigma);
        const double top = std::exp(-std::pow(std::log(mode) - mu, 2) / (2 * sigma * sigma)) /
                           (sigma * mode * std::sqrt(2 * M_PI));
        return peakGrey * pdf / top;
    }
    // The true grey level of a pixel of the contrast rectangle.
    double TrueGrey(int32_t x, int32_t y, int32_t frame) const
    {
        const double base = 20.0 + (x * 7 + y * 3) % 40;
        const double gain = 0.6 + 0.4 * x / double(width);
        return base + gain * Bolus(frame);
    }

    // colors: null for grey pixels, else the colour map of the shown index.
    std::vector<std::vector<uint8_t>> Make(const UVavePrivateInfo* colors) const
    {
        std::mt19937 random(seed);
        std::normal_distribution<double> jitter(0.0, noise > 0 ? noise : 1.0);
        std::uniform_int_distribution<int> tissue(0, 255);
        std::vector<std::vector<uint8_t>> out(size_t(frames), std::vector<uint8_t>(size_t(frameWidth) * frameHeight * 3));
        for (int32_t f = 0; f < frames; ++f)
        {
            for (int32_t y = 0; y < frameHeight; ++y)
            {
                for (int32_t x = 0; x < frameWidth; ++x)
                {
                    uint8_t* p = out[size_t(f)].data() + (size_t(y) * frameWidth + x) * 3;
                    const bool inside = x >= left && x < left + width && y >= top && y < top + height;
                    int grey = tissue(random);
                    if (inside)
                    {
                        const double level = TrueGrey(x - left, y - top, f) + (noise > 0 ? jitter(random) : 0.0);
                        grey = int(std::lround(std::clamp(level, 0.0, 255.0)));
                    }
                    if (colors && inside)
                    {
                        p[0] = colors->m_Red[grey];
                        p[1] = colors->m_Green[grey];
                        p[2] = colors->m_Blue[grey];
                    }
                    else
                    {
                        p[0] = p[1] = p[2] = uint8_t(grey);
                    }
                }
            }
        }
        return out;
    }

    // The true curve: the window's mean intensity minus the mean of the
    // first ten frames', at least 0.
    std::vector<double> Truth() const
    {
        const int32_t c0 = int32_t(std::trunc(0.3 * width + 0.5));
        const int32_t c1 = int32_t(std::trunc(0.7 * width + 0.5));
        const int32_t r0 = int32_t(std::trunc(0.3 * height + 0.5));
        const int32_t r1 = int32_t(std::trunc(0.7 * height + 0.5));
        std::vector<double> means(static_cast<size_t>(frames));
        for (int32_t f = 0; f < frames; ++f)
        {
            double sum = 0;
            for (int32_t y = r0; y < r1; ++y)
            {
                for (int32_t x = c0; x < c1; ++x)
                {
                    sum += 0.3765 * TrueGrey(x, y, f);
                }
            }
            means[size_t(f)] = sum / ((c1 - c0) * (r1 - r0));
        }
        double baseline = 0;
        const int32_t m = std::min(frames, 10);
        for (int32_t f = 0; f < m; ++f)
        {
            baseline += means[size_t(f)] / m;
        }
        std::vector<double> truth(static_cast<size_t>(frames));
        for (int32_t f = 0; f < frames; ++f)
        {
            truth[size_t(f)] = std::max(0.0, means[size_t(f)] - baseline);
        }
        return truth;
    }
};
} // namespace vave_analysis_test
