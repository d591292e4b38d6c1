// The GPU pair on a device. Built only where NPP is found; skipped where the
// CUDA run time finds no device.

#if defined(JPEGACCEL_WITH_NPP)

#include "JpegPeer.h"
#include "jpegaccel.h"

#include <cuda_runtime.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
class GpuCodecDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        int devices = 0;
        // A failing query counts as no device. Skipping in SetUp keeps the test body from running.
        if (cudaGetDeviceCount(&devices) != cudaSuccess || devices == 0)
            GTEST_SKIP() << "no CUDA device on this machine";
    }
};

TEST_F(GpuCodecDeviceTest, EncodedStreamDecodesToItsSizeOnBothPaths)
{
    // 16 fills one 16-pixel unit, 17 and 33 run one column over. The height is always 3 more,
    // giving 19, 20 and 36, so width and height cannot be mixed up unnoticed.
    for (int side : {16, 17, 33})
    {
        SCOPED_TRACE(side);
        const auto pixels = jpeg_peer::MakeImage(side, side + 3, jpeg_peer::Pattern::Gradient);
        unsigned char* stream = nullptr;
        int32_t size = 0;
        rgb2jpeg_cu(reinterpret_cast<const unsigned char*>(pixels.data()), side, side + 3, &stream, &size);
        ASSERT_NE(stream, nullptr);
        ASSERT_GT(size, 625);
        // These 13 bytes are expected at every size, so they must not depend on the image.
        const unsigned char start[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x02};
        EXPECT_EQ(std::memcmp(stream, start, sizeof(start)), 0);

        unsigned char* cpu = nullptr;
        uint32_t cpuWidth = 0;
        uint32_t cpuHeight = 0;
        // The CPU decoder reads the GPU's stream as an independent check. Only the sizes are
        // compared, not the pixels.
        jpeg2rgb(stream, static_cast<uint32_t>(size), &cpu, &cpuWidth, &cpuHeight);
        EXPECT_EQ(cpuWidth, static_cast<uint32_t>(side));
        EXPECT_EQ(cpuHeight, static_cast<uint32_t>(side + 3));
        release(cpu);

        unsigned char* gpu = nullptr;
        int32_t gpuWidth = 0;
        int32_t gpuHeight = 0;
        jpeg2rgb_cu(stream, size, &gpu, &gpuWidth, &gpuHeight);
        EXPECT_EQ(gpuWidth, side);
        EXPECT_EQ(gpuHeight, side + 3);
        release(gpu);
        // Released last, since both decoders read from it.
        release(stream);
    }
}

TEST_F(GpuCodecDeviceTest, ProgressiveStreamIsRefused)
{
    const auto pixels = jpeg_peer::MakeImage(32, 32, jpeg_peer::Pattern::Noise);
    // Written by cjpeg, so the stream is valid and only its progressive coding can be the reason
    // for the refusal.
    const std::string stream = jpeg_peer::Cjpeg(pixels, 32, 32, {"-progressive"});
    unsigned char* out = nullptr;
    // No image has a negative side, so a write to either value would show.
    int32_t width = -1;
    int32_t height = -1;
    testing::internal::CaptureStderr();
    jpeg2rgb_cu(reinterpret_cast<const unsigned char*>(stream.data()), static_cast<int32_t>(stream.size()), &out,
                &width, &height);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "The sample does only support baseline JPEG images\n");
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
}
} // namespace

#endif
