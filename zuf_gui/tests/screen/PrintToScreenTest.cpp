// A text box written straight onto the main screen's output device, against
// FreeType driven from Python for the text.

#include "FileTestSupport.h"
#include "KernelTestSupport.h"
#include "PrintToScreen.h"
#include "ReferenceImage.h"
#include "RudevUrudev.h"
#include "RunProgram.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScreenTestSupport.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UOutputDeviceManager.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int W = 160, H = 60;

class PrintToScreenTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UOutputDeviceManager::Instance()->DestroyAllDevices();
        UUIFontGroup::Instance()->AddGroup("Default", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
    }
    void TearDown() override
    {
        m_pScreen.reset();
        UOutputDeviceManager::Instance()->DestroyAllDevices();
        UUIFontGroup::ResetForTesting();
        MainTaskTest::TearDown();
    }

    // The box as the Python script draws it: the brush colour with the
    // text from (5, 4).
    std::vector<uint32_t> Reference(int width, int height, unsigned pen, unsigned brush, const std::string& text)
    {
        const std::string out = m_Dir.Path() + "/box.argb";
        char penHex[16], bgHex[16];
        std::snprintf(penHex, sizeof(penHex), "%06X", pen & 0xFFFFFFu);
        std::snprintf(bgHex, sizeof(bgHex), "%08X", brush | 0xFF000000u);
        EXPECT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("text/render_text_ref.py"),
                              std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf", "12",
                              std::to_string(RudevUrudev::GetDisplayHorizontalDPI()), penHex, std::to_string(width),
                              std::to_string(height), "5", "4", bgHex, text, out}),
                  0);
        return ReadArgb(out);
    }

    ScopedGuiFonts m_Fonts;
    ScopedClipRectPool m_Pool{8192};
    ScopedTempDir m_Dir;
    UImage m_Picture{W, H, nullptr, 0};
    std::unique_ptr<TestMainScreen> m_pScreen;
};

TEST_F(PrintToScreenTest, WithoutDeviceOrScreenNothingIsPainted)
{
    EXPECT_EQ(PrintToScreen(0, 0, 10, 10, "x", 0xFFFFFF, 0x000080), nullptr);
    UOutputDeviceManager::Instance()->AddOutputDevice(new UImageDevice(&m_Picture), 0);
    EXPECT_EQ(Output(0, 0, 10, 10, "x", 0xFFFFFF, 0x000080), nullptr) << "no main screen";
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(m_Picture.Data()[i], 0u);
}

TEST_F(PrintToScreenTest, TheBoxIsFilledAndTheTextWrittenLikeFreeTypeDoes)
{
    UOutputDeviceManager::Instance()->AddOutputDevice(new UImageDevice(&m_Picture), 0);
    m_pScreen = std::make_unique<TestMainScreen>(static_cast<short>(W), static_cast<short>(H));
    struct Case
    {
        int x, y, w, h;
        unsigned pen, brush;
        const char* text;
    };
    const Case cases[] = {
        {10, 6, 120, 24, 0xFFFFFF, 0x203040, "Hag, fly!"},
        {0, 30, 110, 28, 0x102030, 0xE0E0E0, "Wxyz 0.5%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::fill(m_Picture.Data(), m_Picture.Data() + W * H, 0u);
        URegion* region = PrintToScreen(c.x, c.y, c.w, c.h, c.text, static_cast<int>(c.pen),
                                        static_cast<int>(c.brush));
        EXPECT_EQ(region, m_pScreen->GetScreenRegion());
        const std::vector<uint32_t> expected = Reference(c.w, c.h, c.pen, c.brush, c.text);
        ASSERT_EQ(expected.size(), static_cast<size_t>(c.w * c.h));
        std::vector<uint32_t> box;
        int outside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const uint32_t pixel = m_Picture.Data()[y * W + x];
                if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h)
                    box.push_back(pixel);
                else if (pixel != 0 && ++outside <= 5)
                    ADD_FAILURE() << "outside at (" << x << ", " << y << ")";
            }
        EXPECT_EQ(outside, 0) << "nothing is written outside the box";
        int differing = 0;
        for (size_t i = 0; i < box.size(); ++i)
            if (box[i] != expected[i] && ++differing <= 12)
                ADD_FAILURE() << "at (" << i % c.w << ", " << i / c.w << ") 0x" << std::hex << box[i] << " not 0x"
                              << expected[i];
        EXPECT_EQ(differing, 0);
        if (differing != 0)
            WriteArgb(std::string(TEST_BINARY_DIR) + "/print_to_screen.actual.argb", box);
    }
}
} // namespace
