// check_cuda's text, device reset and handler call, with a fake CUDA result.

#include "CudaFailureReport.h"
#include "jpegaccel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace jpegaccel;

// Plain globals, because the reset and the handlers are passed as bare function pointers without a
// context argument. Only the test's own thread may use these two.
int g_resets = 0;
std::vector<std::string> g_messages;

void FakeReset()
{
    ++g_resets;
}

// Atomic, unlike the globals above, because several worker threads can be in the handler at once.
std::atomic<int> g_counted{0};

void CountingHandler(const CodecErrorInfo*)
{
    g_counted.fetch_add(1);
}

void RecordingHandler(const CodecErrorInfo* info)
{
    // Copies the text, as the message pointer is valid during the call only.
    g_messages.emplace_back(info->message);
}

class CudaFailureReportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_resets = 0;
        g_messages.clear();
        // The previous handler is kept and put back in TearDown, which also runs after a failed
        // assertion.
        m_previous = set_error_handler(&RecordingHandler);
    }
    void TearDown() override { set_error_handler(m_previous); }

    CodecErrorHandler m_previous = nullptr;
};

TEST_F(CudaFailureReportTest, FailureIsWrittenResetAndHandedToTheHandler)
{
    // The count belongs to the thread and is not reset between tests, so only the difference is
    // checked.
    const unsigned long before = CudaFailuresOnThisThread();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ReportCudaFailure(2, "cudaErrorMemoryAllocation", "cudaMalloc(&words, bytes)", "ColourKernels.cu",
                                  87, &FakeReset));
    const std::string text = testing::internal::GetCapturedStderr();
    // The text ends in a space and a newline, and the handler receives exactly what the error
    // stream gets.
    const std::string expected =
        "CUDA error at ColourKernels.cu:87 code=2(cudaErrorMemoryAllocation) \"cudaMalloc(&words, bytes)\" \n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(g_resets, 1);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], expected);
    EXPECT_EQ(CudaFailuresOnThisThread(), before + 1);
}

TEST_F(CudaFailureReportTest, SuccessIsSilent)
{
    const unsigned long before = CudaFailuresOnThisThread();
    testing::internal::CaptureStderr();
    // Code 0 is CUDA's success value: no text, no reset, no handler call and an unchanged count.
    EXPECT_FALSE(ReportCudaFailure(0, "cudaSuccess", "cudaDeviceSynchronize()", "x.cu", 1, &FakeReset));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g_resets, 0);
    EXPECT_TRUE(g_messages.empty());
    EXPECT_EQ(CudaFailuresOnThisThread(), before);
}

TEST_F(CudaFailureReportTest, LongCallTextIsCutAt1023Characters)
{
    // 3000 characters overrun the message on their own. Both the written text and the handler's
    // copy must stop at 1023.
    const std::string call(3000, 'c');
    testing::internal::CaptureStderr();
    ReportCudaFailure(700, "cudaErrorIllegalAddress", call.c_str(), "y.cu", 5, &FakeReset);
    EXPECT_EQ(testing::internal::GetCapturedStderr().size(), 1023u);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].size(), 1023u);
}

TEST_F(CudaFailureReportTest, HandlerMayChangeWhileOtherThreadsReport)
{
    // Reports on worker threads read the handler while this thread installs
    // handlers; the thread sanitizer flags a plain pointer here.
    set_error_handler(nullptr);
    testing::internal::CaptureStderr();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([] {
            // A null reset function is allowed and skips the reset.
            for (int i = 0; i < 200; ++i)
                ReportCudaFailure(1, "cudaErrorInvalidValue", "call()", "z.cu", i, nullptr);
        });
    for (int i = 0; i < 200; ++i)
    {
        set_error_handler(&CountingHandler);
        set_error_handler(nullptr);
    }
    for (auto& worker : workers)
        worker.join();
    testing::internal::GetCapturedStderr();
    // The recording handler was removed before the workers started, since its vector has no lock.
    EXPECT_TRUE(g_messages.empty());
    // 4 threads with 200 reports each make 800 the upper limit. How many meet an installed handler
    // depends on timing, so even zero is right.
    EXPECT_LE(g_counted.load(), 800);
}
} // namespace
