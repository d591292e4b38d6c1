#pragma once

// What the tests of the global region's parameter maps and images share:
// an engine bound to a motion-tracking library of the test's choosing, the
// six maps as one record, their exchange with the numpy reference
// (tests/tools/vave_reference.py: param-maps, smooth-maps, param-images) and
// loops whose pixels carry boluses of known arrival and peak.

#include "FileTestSupport.h"
#include "MotionLockBinding.h"
#include "UEnvironmentConfig.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveAnalysisSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace vave_map_test
{
// A fresh engine behind the holder whose configuration holds the given
// lines (the location "ZuzudadoDOAlgm" of pluginPath unless it is empty),
// with the tracking plug-in bound anew for it. At the end the engine, the
// binding and the configuration are gone, and the holder is as it was found
// once the exam manager had started (an engine bound to no plug-in, ready, or
// none).
class ScopedTrackingEngine
{
public:
    explicit ScopedTrackingEngine(const std::string& pluginPath, const std::string& lines = "")
        : m_bHadEngine(vave_analysis_test::EngineHolderOfAStartedExamManager()->GetProc() != nullptr),
          m_bWasReady(UVaveAnalyseProcMng::GetInstance()->IsReady())
    {
        const std::string ini = m_Folder.Path() + "/envconfig.ini";
        {
            std::ofstream out(ini);
            out << "[CONFIG]\n";
            if (!pluginPath.empty())
            {
                out << "ZuzudadoDOAlgm=" << pluginPath << "\n";
            }
            out << lines;
        }
        UVaveAnalyseProcMng::GetInstance()->ResetForTesting();
        ResetMotionLockBindingForTesting();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UVaveAnalyseProcMng::GetInstance()->Create();
        UVaveAnalyseProcMng::GetInstance()->SetReady();
    }
    ~ScopedTrackingEngine()
    {
        UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
        holder->ResetForTesting();
        ResetMotionLockBindingForTesting();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        if (m_bHadEngine)
        {
            holder->Create();
        }
        if (m_bWasReady)
        {
            holder->SetReady();
        }
    }
    ScopedTrackingEngine(const ScopedTrackingEngine&) = delete;
    ScopedTrackingEngine& operator=(const ScopedTrackingEngine&) = delete;

    UImgImpContrastAnalyseProc* operator->() const { return UVaveAnalyseProcMng::GetInstance()->GetProc(); }
    UImgImpContrastAnalyseProc& operator*() const { return *UVaveAnalyseProcMng::GetInstance()->GetProc(); }

private:
    bool m_bHadEngine;
    bool m_bWasReady;
    ScopedTempDir m_Folder;
};

// The six maps of a global region, cell after cell.
struct SixMaps
{
    std::vector<int32_t> arrival, peakFrame, endFrame;
    std::vector<float> peak, washIn, washOut;

    size_t Cells() const { return arrival.size(); }
};

inline SixMaps RawMapsOf(const UZuzudadoDOParamImg& img)
{
    SixMaps m;
    const int32_t *at = nullptr, *pf = nullptr, *ef = nullptr;
    const float *pi = nullptr, *wi = nullptr, *wo = nullptr;
    int32_t count = 0;
    if (!img.GetRawMaps(at, pf, ef, pi, wi, wo, count))
    {
        ADD_FAILURE() << "no raw maps";
        return m;
    }
    m.arrival.assign(at, at + count);
    m.peakFrame.assign(pf, pf + count);
    m.endFrame.assign(ef, ef + count);
    m.peak.assign(pi, pi + count);
    m.washIn.assign(wi, wi + count);
    m.washOut.assign(wo, wo + count);
    return m;
}

inline SixMaps ShownMapsOf(const UZuzudadoDOParamImg& img)
{
    SixMaps m;
    const size_t count = size_t(img.GetMapWidth()) * size_t(img.GetMapHeight());
    if (!img.GetShownArrival() || count == 0)
    {
        ADD_FAILURE() << "no shown maps";
        return m;
    }
    m.arrival.assign(img.GetShownArrival(), img.GetShownArrival() + count);
    m.peakFrame.assign(img.GetShownPeakFrame(), img.GetShownPeakFrame() + count);
    m.endFrame.assign(img.GetShownEndFrame(), img.GetShownEndFrame() + count);
    m.peak.assign(img.GetShownPeak(), img.GetShownPeak() + count);
    m.washIn.assign(img.GetShownWashIn(), img.GetShownWashIn() + count);
    m.washOut.assign(img.GetShownWashOut(), img.GetShownWashOut() + count);
    return m;
}

// Restores maps into the engine, with every tracked point the reference
// point unless points are given.
inline bool SetMapsOf(UImgImpContrastAnalyseProc& proc, const SixMaps& m, int32_t width, int32_t height,
                      int32_t windowWidth, int32_t windowHeight, std::vector<UPoint> points = {})
{
    if (points.empty())
    {
        points.assign(size_t(std::max(1, proc.GetImageCount())), proc.GetTrackReference());
    }
    return proc.SetParamMaps(points.data(), int32_t(points.size()), m.arrival.data(), m.peakFrame.data(),
                             m.endFrame.data(), m.peak.data(), m.washIn.data(), m.washOut.data(), width, height,
                             windowWidth, windowHeight);
}

template <typename T>
void AppendBytes(std::string& out, const std::vector<T>& v)
{
    out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

inline void WriteMaps(const std::string& path, const SixMaps& m)
{
    std::string bytes;
    AppendBytes(bytes, m.arrival);
    AppendBytes(bytes, m.peakFrame);
    AppendBytes(bytes, m.endFrame);
    AppendBytes(bytes, m.peak);
    AppendBytes(bytes, m.washIn);
    AppendBytes(bytes, m.washOut);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Reads arrays one after another from the bytes of a file.
class ArrayReader
{
public:
    explicit ArrayReader(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        m_Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    template <typename T>
    std::vector<T> Next(size_t count)
    {
        std::vector<T> v(count);
        if (m_At + count * sizeof(T) > m_Bytes.size())
        {
            ADD_FAILURE() << "the reference's output is cut short";
            return v;
        }
        std::memcpy(v.data(), m_Bytes.data() + m_At, count * sizeof(T));
        m_At += count * sizeof(T);
        return v;
    }
    bool AtEnd() const { return m_At == m_Bytes.size(); }

private:
    std::string m_Bytes;
    size_t m_At = 0;
};

inline SixMaps ReadMaps(ArrayReader& in, size_t cells)
{
    SixMaps m;
    m.arrival = in.Next<int32_t>(cells);
    m.peakFrame = in.Next<int32_t>(cells);
    m.endFrame = in.Next<int32_t>(cells);
    m.peak = in.Next<float>(cells);
    m.washIn = in.Next<float>(cells);
    m.washOut = in.Next<float>(cells);
    return m;
}

inline std::string SizeText(int32_t a, int32_t b)
{
    return std::to_string(a) + "," + std::to_string(b);
}

// Float cells agree within 1e-5 relative (NaN with NaN).
inline bool FloatCellsAgree(float ours, float reference)
{
    if (std::isnan(reference) || std::isnan(ours))
    {
        return std::isnan(reference) && std::isnan(ours);
    }
    return std::fabs(double(ours) - reference) <= 1e-5 * std::max(1e-3, std::fabs(double(reference)));
}

// Integer maps equal, float maps within 1e-5 relative; the first few
// differences of each map are reported.
inline void ExpectMapsMatch(const SixMaps& ours, const SixMaps& reference)
{
    ASSERT_EQ(ours.Cells(), reference.Cells());
    auto ints = [](const char* name, const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
        int reported = 0;
        for (size_t i = 0; i < a.size() && reported < 5; ++i)
        {
            if (a[i] != b[i])
            {
                ADD_FAILURE() << name << " cell " << i << ": " << a[i] << " against " << b[i];
                ++reported;
            }
        }
    };
    auto floats = [](const char* name, const std::vector<float>& a, const std::vector<float>& b) {
        int reported = 0;
        for (size_t i = 0; i < a.size() && reported < 5; ++i)
        {
            if (!FloatCellsAgree(a[i], b[i]))
            {
                ADD_FAILURE() << name << " cell " << i << ": " << a[i] << " against " << b[i];
                ++reported;
            }
        }
    };
    ints("arrival", ours.arrival, reference.arrival);
    ints("peak frame", ours.peakFrame, reference.peakFrame);
    ints("end frame", ours.endFrame, reference.endFrame);
    floats("peak intensity", ours.peak, reference.peak);
    floats("wash-in", ours.washIn, reference.washIn);
    floats("wash-out", ours.washOut, reference.washOut);
}

// Loops whose pixels each carry a gamma-variate bolus K ((t - d) / (a b))^a
// e^(a - (t - d) / b) in grey steps (t and d in frames), over a base grey
// level that varies across the image; the arrival delay d grows from left
// to right and the height K from top to bottom. Optional Gaussian noise.
// The contrast image is at the left of each frame; a grey tissue texture
// fills the rest.
struct MapBolusLoop
{
    int32_t frames = 60;
    int32_t frameWidth = 72;
    int32_t frameHeight = 40;
    int32_t left = 6;
    int32_t top = 3;
    int32_t width = 48;
    int32_t height = 32;
    double delayLeft = 12.0;
    double delayRight = 24.0;
    double heightTop = 90.0;
    double heightBottom = 130.0;
    double alpha = 2.5;
    double beta = 4.0;
    double noise = 0.0;
    uint32_t seed = 11;

    double Delay(int32_t x) const { return delayLeft + (delayRight - delayLeft) * x / double(width - 1); }
    double Height(int32_t y) const { return heightTop + (heightBottom - heightTop) * y / double(height - 1); }
    int32_t Base(int32_t x, int32_t y) const { return 30 + (x * 5 + y * 3) % 40; }
    // The true enhancement in grey steps of a pixel of the contrast image.
    double Enhancement(int32_t x, int32_t y, double frame) const
    {
        const double t = frame - Delay(x);
        if (t <= 0)
        {
            return 0.0;
        }
        const double u = t / (alpha * beta);
        return Height(y) * std::pow(u, alpha) * std::exp(alpha - t / beta);
    }

    std::vector<std::vector<uint8_t>> Make() const
    {
        std::mt19937 random(seed);
        std::normal_distribution<double> jitter(0.0, noise > 0 ? noise : 1.0);
        std::uniform_int_distribution<int> tissue(0, 255);
        std::vector<std::vector<uint8_t>> out(size_t(frames),
                                              std::vector<uint8_t>(size_t(frameWidth) * frameHeight * 3));
        for (int32_t f = 0; f < frames; ++f)
        {
            for (int32_t y = 0; y < frameHeight; ++y)
            {
                for (int32_t x = 0; x < frameWidth; ++x)
                {
                    uint8_t* p = out[size_t(f)].data() + (size_t(y) * frameWidth + x) * 3;
                    int grey = tissue(random);
                    if (x >= left && x < left + width && y >= top && y < top + height)
                    {
                        const double level = Base(x - left, y - top) + Enhancement(x - left, y - top, f) +
                                             (noise > 0 ? jitter(random) : 0.0);
                        grey = int(std::lround(std::clamp(level, 0.0, 255.0)));
                    }
                    p[0] = p[1] = p[2] = uint8_t(grey);
                }
            }
        }
        return out;
    }

    ContrastImageInfo Info(UVaveRgbFrameReader* reader) const
    {
        return vave_analysis_test::ImageInfo(reader, frames, frameWidth, frameHeight, left, top, width, height);
    }
};

// The pixels of an axis-aligned box of the contrast image, row after row.
inline std::vector<UPoint> BoxPixels(int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    std::vector<UPoint> out;
    for (int32_t y = y0; y < y0 + h; ++y)
    {
        for (int32_t x = x0; x < x0 + w; ++x)
        {
            out.emplace_back(int16_t(x), int16_t(y));
        }
    }
    return out;
}

} // namespace vave_map_test
