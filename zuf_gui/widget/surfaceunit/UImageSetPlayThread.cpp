/*
 * Reads frames from a file into one reused buffer, hands each to the unit and sleeps for what is
 * left of the frame time. The loop ends on the stop flag, which is checked once per frame, so
 * stopping can take as long as one frame and its sleep. The clock is fetched once, when the run
 * begins.
 */
#include "UImageSetPlayThread.h"

#include "UException.h"
#include "UImageSetPlayClock.h"
#include "UImageSetPlaySurfaceUnit.h"

#include <cstdio>
#include <memory>
#include <vector>

UImageSetPlayThread::UImageSetPlayThread(int frameTime, int frameCount, int width, int height,
                                         const UString& fileName, UImageSetPlaySurfaceUnit* unit)
    : m_nOneFramePlayTime(frameTime), m_nFrameCount(frameCount), m_nFrameWidth(width), m_nFrameHeight(height),
      m_FileName(fileName), m_pUnit(unit)
{
}

UImageSetPlayThread::~UImageSetPlayThread()
{
    // The flag has to be set before End, or a looping play would have no reason to finish.
    m_bStop = true;
    End();
}

int UImageSetPlayThread::WaitAfter(int one_frame_run_time) const
{
    // With a frame time of 40 ms, a frame that took 15 ms is followed by a wait of 25, and one
    // that took 50 ms by a wait of 35.
    const int wait = m_nOneFramePlayTime - one_frame_run_time;
    if (wait > 0)
        return wait;
    // A late frame waits a frame time less 5 ms; below 6 ms that is no wait
    // at all, and 1 ms keeps the loop from spinning.
    if (m_nOneFramePlayTime < 6)
    {
        ZUF_ASSERT((m_nOneFramePlayTime - one_frame_run_time) > 0);
        return 1;
    }
    return m_nOneFramePlayTime - 5;
}

int UImageSetPlayThread::Run()
{
    struct FileCloser
    {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, FileCloser> file(std::fopen(m_FileName.CStr(), "rb"));
    if (!file)
        return 0;
    // The sides are widened before multiplying so that a large frame does not overflow int; a side
    // of 0 or less gives an empty buffer.
    const size_t pixels = m_nFrameWidth > 0 && m_nFrameHeight > 0
                              ? static_cast<size_t>(m_nFrameWidth) * static_cast<size_t>(m_nFrameHeight)
                              : 0;
    std::vector<unsigned> frame(pixels, 0u);
    UImageSetPlayClock* clock = UImageSetPlayClock::Current();
    // At least 1, because the elapsed time is divided by it.
    const int64_t frequency = clock->Frequency() > 0 ? clock->Frequency() : 1;
    int64_t start = clock->Counter();
    while (!m_bStop)
    {
        if (m_nFrameCount <= 0 || m_nPlayedFrames >= m_nFrameCount)
            break;
        ++m_nPlayedFrames;
        const size_t read = std::fread(frame.data(), sizeof(unsigned), pixels, file.get());
        // A short read shows what came, over the rest of the frame before.
        if (read != pixels)
            ZUF_ASSERT(false);
        if (m_pUnit != nullptr)
            m_pUnit->LoadFrame(frame.data(), m_nFrameWidth);
        const int64_t now = clock->Counter();
        // Scaled to milliseconds before dividing, to keep the fraction: 15000 counts at 1000000
        // per second give 15.
        const int elapsed = static_cast<int>((now - start) * 1000 / frequency);
        clock->Sleep(WaitAfter(elapsed));
        // With a count of 3 the play shows frames 0, 1, 2 and then 0 again. The counter therefore
        // tells the place in the current round, not the total; rewind also clears an end-of-file
        // state left by a short file.
        if (m_nPlayedFrames >= m_nFrameCount)
        {
            m_nPlayedFrames = 0;
            std::rewind(file.get());
        }
        // Taken after the sleep, so the next measurement covers reading and loading alone.
        start = clock->Counter();
    }
    return 1;
}
