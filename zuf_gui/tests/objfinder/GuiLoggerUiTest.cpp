// The GUI logger's UI action and dialog records, and a graphic object's
// UI log.

#include "CaptureLogOutput.h"
#include "GuiLoggerTestAccess.h"
#include "KernelTestSupport.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"
#include "UGraphObject.h"
#include "UGuiLogger.h"
#include "URectView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class LoggerUiTest : public MainTaskTest
{
protected:
    std::vector<std::string> Operation()
    {
        std::vector<std::string> out;
        for (const CapturedLine& line : m_Log.LinesOf("zuvavir.operation"))
        {
            EXPECT_EQ(line.level, "Info");
            out.push_back(line.text);
        }
        return out;
    }

    // The main screen for the cursor position, made by the tests that need it.
    void MakeScreen(short cursorX, short cursorY)
    {
        m_pScreen = std::make_unique<TestMainScreen>(1024, 768);
        m_pScreen->GetCursor()->SetPosi(cursorX, cursorY);
        ASSERT_EQ(m_pScreen->GetCursor()->GetPosiX(), cursorX);
        ASSERT_EQ(m_pScreen->GetCursor()->GetPosiY(), cursorY);
    }
    void TearDown() override
    {
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }

    ScopedClipRectPool m_Pool{1024};
    ScopedCaptureLog m_Log;
    std::vector<std::string> m_Metrics;
    UGuiLoggerTestAccess m_Access{&m_Metrics};
    std::unique_ptr<TestMainScreen> m_pScreen;
};
} // namespace

// Without a text the action carries the main screen's cursor position; with
// one, the text. Both go to the operation logger and the metrics collector.
TEST_F(LoggerUiTest, UiActionWithCursorPositionOrText)
{
    MakeScreen(512, 300);
    struct Case
    {
        const char* action;
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"Dlg Show", nullptr, "[Dlg Show(512.300)]"},
        {"Dlg Show", "", "[Dlg Show(512.300)]"},
        {"Click", "OK Button", "[Click:OK Button]"},
        {nullptr, "x", "[:x]"},
    };
    for (const Case& c : cases)
    {
        UGuiLogger::LogUI(c.action, c.text);
        ASSERT_FALSE(Operation().empty());
        EXPECT_EQ(Operation().back(), c.written);
        ASSERT_FALSE(m_Metrics.empty());
        EXPECT_EQ(m_Metrics.back(), c.written);
    }
    EXPECT_EQ(Operation().size(), std::size(cases));
    EXPECT_EQ(m_Metrics.size(), std::size(cases));

    m_pScreen->GetCursor()->SetPosi(3, 4);
    UGuiLogger::LogUI("Menu Pop", nullptr);
    EXPECT_EQ(Operation().back(), "[Menu Pop(3.4)]");
}

// Without a main screen there is no cursor to ask: the position reads 0.0.
TEST_F(LoggerUiTest, UiActionWithoutMainScreen)
{
    UAbstractScreen* saved = RudevUrudev::s_pScreen;
    RudevUrudev::s_pScreen = nullptr;
    UGuiLogger::LogUI("Dlg Show", nullptr);
    RudevUrudev::s_pScreen = saved;
    ASSERT_EQ(Operation().size(), 1u);
    EXPECT_EQ(Operation()[0], "[Dlg Show(0.0)]");
}

// The given position goes to the operation logger only.
TEST_F(LoggerUiTest, UiActionWithPositionKeepsItFromMetrics)
{
    UGuiLogger::LogUIWithPos("Touch", "Key A", UPoint(17, -5));
    UGuiLogger::LogUIWithPos("Touch", nullptr, UPoint(1, 2));
    EXPECT_EQ(Operation(), (std::vector<std::string>{"[Touch(17.-5):Key A]", "[Touch(1.2):]"}));
    EXPECT_EQ(m_Metrics, (std::vector<std::string>{"[Touch:Key A]", "[Touch:]"}));
}

// Dialog texts go to the dialogs' operation log, title and text in double
// braces; nothing reaches the metrics collector. LogStandardUI writes
// nothing.
TEST_F(LoggerUiTest, CommonDialogTextsAndStandardUi)
{
    struct Case
    {
        const char* title;
        const char* text;
        const char* part;
    };
    const Case cases[] = {
        {"Warning", "Disk full", "{{Warning}}:{{Disk full}}"},
        {nullptr, "Only text", "{{}}:{{Only text}}"},
        {"Only title", nullptr, "{{Only title}}:{{}}"},
        {nullptr, nullptr, "{{}}:{{}}"},
    };
    for (const Case& c : cases)
    {
        const size_t before = Operation().size();
        UGuiLogger::LogCommonDialog(static_cast<LogType>(1), 7, c.title, c.text);
        ASSERT_EQ(Operation().size(), before + 1) << c.part;
        const std::string line = Operation().back();
        EXPECT_EQ(line.rfind(std::string(":") + c.part + "]"), line.size() - std::string(c.part).size() - 2) << line;
        EXPECT_EQ(line.front(), '[') << line;
    }
    const size_t before = Operation().size();
    UGuiLogger::LogStandardUI(static_cast<LogType>(1), 1000042, 3, 4);
    EXPECT_EQ(Operation().size(), before);
    EXPECT_TRUE(m_Log.LinesOf("zuvavir.operation.replay").empty());
    EXPECT_TRUE(m_Metrics.empty());
}

// A graphic object logs its actions under its UI log name, and nothing
// while the name is empty.
TEST_F(LoggerUiTest, GraphObjectLogsUnderItsName)
{
    MakeScreen(10, 20);
    UGraphObject* object = new URectView(m_pScreen.get(), 0, 0, 0, 20, 10);
    object->LogUI("Dlg Show");
    EXPECT_TRUE(Operation().empty());
    object->SetUILog("Patient Dialog");
    object->LogUI("Dlg Show");
    object->SetUILog("");
    object->LogUI("Dlg Hide");
    EXPECT_EQ(Operation(), (std::vector<std::string>{"[Dlg Show:Patient Dialog]"}));
    EXPECT_EQ(m_Metrics, Operation());
}
