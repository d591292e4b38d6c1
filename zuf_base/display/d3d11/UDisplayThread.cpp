#include "UDisplayThread.h"

#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UDisplayLogFiles.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
class SteadyClock final : public UDisplayThread::Clock
{
public:
    int64_t NowMicroseconds() override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void SleepMilliseconds(unsigned milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SteadyClock g_SteadyClock;

constexpr int64_t kReportSpanUs = 1000 * 1000;
} // namespace

UDisplayThread::Clock::~Clock() = default;

UDisplayThread::UDisplayThread() : mClock(&g_SteadyClock) {}

UDisplayThread::UDisplayThread(Clock* clock) : mClock(clock != nullptr ? clock : &g_SteadyClock) {}

UDisplayThread::~UDisplayThread()
{
    mStop = true;
    WaitForTerminated(0xFFFFFFFFu);
}

int UDisplayThread::Run()
{
    const std::string path = UDisplayLogFiles::Path(FpsFileSettingKey, DefaultFpsFileName);
    FILE* fps = path.empty() ? nullptr : std::fopen(path.c_str(), "w");

    int64_t waitEnd = mClock->NowMicroseconds();
    int64_t lastReport = waitEnd;
    int frames = 0;
    int report = 0;
    while (!mStop)
    {
        // Whole milliseconds left of the interval since the end of the last
        // wait, the fraction dropped.
        const int64_t spentUs = mClock->NowMicroseconds() - waitEnd;
        const int64_t intervalUs = int64_t{FRAME_INTERVAL_MS} * 1000;
        if (spentUs < intervalUs)
            mClock->SleepMilliseconds(static_cast<unsigned>((intervalUs - spentUs) / 1000));
        waitEnd = mClock->NowMicroseconds();

        ++frames;
        const int64_t sinceReportUs = waitEnd - lastReport;
        if (sinceReportUs > kReportSpanUs)
        {
            const int64_t sinceReportMs = sinceReportUs / 1000;
            if (fps != nullptr)
            {
                std::fprintf(fps, "%d:\t\t%d\n", report, static_cast<int>(frames * int64_t{1000} / sinceReportMs));
                std::fflush(fps);
                if (report + 1 >= MAX_FPS_REPORTS)
                {
                    std::fclose(fps);
                    fps = nullptr;
                }
            }
            ++report;
            frames = 0;
            lastReport = waitEnd;
        }

        for (int i = 0; i < UDisplayDeviceManager::GetDeviceOpened(); ++i)
            if (UDisplayDevice* device = UDisplayDeviceManager::GetDevice(i))
                device->RefreshDisplay();
    }
    if (fps != nullptr)
        std::fclose(fps);
    return 0;
}
