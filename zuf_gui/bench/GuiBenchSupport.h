#pragma once

// What the GUI benchmarks set up as the application does at start-up, and
// the timing of one side of a comparison.

#include "LargeBufPool.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UCursorOutputDevice.h"
#include "URectView.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The large buffer pools the regions and images take their memory from.
inline void InitLargeBufPools(size_t size)
{
    void* space = std::aligned_alloc(4096, size);
    linit(space, 1, &size, &size);
}

// Qt's application object of the given kind on the offscreen platform. Qt
// keeps argc and argv for the life of the application, so they stay put.
template <class App>
void StartOffscreenQt(const char* program)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::string name = program;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    new App(argc, argv);
}

// The cursor positions of a mouse moving in small steps: a seeded random
// walk over a width x height screen from its middle.
inline std::vector<std::pair<short, short>> RandomWalk(unsigned seed, int count, int width, int height)
{
    std::mt19937 rng(seed);
    std::vector<std::pair<short, short>> v;
    int x = width / 2, y = height / 2;
    for (int i = 0; i < count; ++i)
    {
        x = std::clamp(x + std::uniform_int_distribution<int>(-24, 24)(rng), 0, width - 1);
        y = std::clamp(y + std::uniform_int_distribution<int>(-24, 24)(rng), 0, height - 1);
        v.emplace_back(static_cast<short>(x), static_cast<short>(y));
    }
    return v;
}

// What the application sets up at start-up, once per program: the main
// task, the large buffer pools the regions take their rectangles from, and
// for Qt an application object of the given kind.
template <class App>
void StartBenchProgram(const char* program)
{
    static const bool ready = [program] {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        InitLargeBufPools(32u << 20);
        StartOffscreenQt<App>(program);
        return true;
    }();
    (void)ready;
}

// Once per program: the buffer pools of the given size, then Qt's
// application of the given kind.
template <class App>
void SetUpQtBenchOnce(const char* program, size_t poolBytes)
{
    static const bool ready = [&] {
        InitLargeBufPools(poolBytes);
        StartOffscreenQt<App>(program);
        return true;
    }();
    (void)ready;
}

// Microseconds fn takes.
template <class Fn>
double TimeUs(Fn fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// A cursor device whose pixels go nowhere: the mouse benchmarks measure
// delivery, not the drawing of the cursor.
class SilentCursorDevice : public UCursorOutputDevice
{
public:
    void OnCursorShown(const URect&) override {}
    void ToHideCursor(const URect&) override {}
    void PutPixel(int, int, uint32_t) override {}
    void UpdateScreenSize(int, int) override {}
};

// A view that counts the times the mouse enters it.
class EnteringView : public URectView
{
public:
    EnteringView(UObject* parent, int x, int y, int w, int h, long long* entered)
        : URectView(parent, 0, x, y, w, h), m_pEntered(entered)
    {
    }
    void OnMouseIn(UMessage*) override { ++*m_pEntered; }

private:
    long long* m_pEntered;
};
