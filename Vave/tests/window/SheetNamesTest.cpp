// Every title of the advanced panel's parameter sheet is painted whole and
// clear of the next, at every size the launcher gives the window (1920 x
// 1080, 1366 x 768, 1280 x 800 and 1280 x 706), shown at that size from
// the start or resized to it from 1920 x 1080, read from the painted
// window (PaintedItemNames.h) in the font the sheet paints its titles in.
// At 1280 x 706 "WoAUC" was cut to "WoAU(" (elided in the header's own
// smaller font, painted in the sections' larger one), and at 1366 x 768
// it touched "AS".

#include "WindowTestSupport.h"

#include "HandMouse.h"
#include "PaintedItemNames.h"
#include "RunProgram.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveSheetView.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace sheet_names
{
// The sheet paints its titles in Roboto at 20 pixels.
QFont SheetTitleFont()
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(20);
    return font;
}

class SheetNamesTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        const std::string ui = m_Temp.Path() + "/ui/";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", VAVE_UI_IMAGE_SCRIPT, ui}), 0);
        std::ofstream(m_Temp.Path() + "/envconfig.ini", std::ios::app)
            << "STANDARD_FONT=DejaVu Sans\nUI_PATH=" << ui << "\n";
        m_strLoop = MakeSideBySideLoop("sheet", 432, 216, {4, 4, 214, 214, 0.025}, {218, 4, 428, 214, 0.025}, false);
    }
    void TearDown() override
    {
        m_pHand.reset();
        m_pWindow.reset();
        ArchivedLoopTest::TearDown();
    }
    void Settle()
    {
        for (int round = 0; round < 20; ++round)
        {
            Tick();
            QApplication::processEvents();
        }
    }

    std::string m_strLoop;
    std::unique_ptr<HandMouse> m_pHand;
};
} // namespace sheet_names

using sheet_names::SheetNamesTest;

TEST_F(SheetNamesTest, TheParameterSheetsTitlesArePaintedWholeAtEverySize)
{
    for (const window_test::WindowSize& size : window_test::kWindowSizes)
        for (const bool resized : {false, true})
        {
            SCOPED_TRACE(std::string(resized ? "resized from 1920x1080 to " : "started at ") + size.name);
            m_pHand.reset();
            ASSERT_NO_FATAL_FAILURE(OpenInWindow(m_strLoop, m_strLoop, true, resized ? window_test::kLargestWindow
                                                                                    : size.size));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
            if (resized)
                m_pWindow->resize(size.size);
            Settle();
            ASSERT_EQ(m_pWindow->size(), size.size);
            UVaveSheetView* sheet = m_pWindow->GetAdvancedWidget()->GetSheetView();
            ASSERT_TRUE(sheet->isVisible());
            m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), [this](int) {
                Tick();
                QApplication::processEvents();
            });
            m_pHand->JumpTo(QPoint(5, 5));
            painted_names::Judge judge(m_pWindow.get(), *m_pHand);
            judge.Sections(*sheet->horizontalHeader(), sheet_names::SheetTitleFont(), "sheet");
            EXPECT_GE(judge.Read(), 17) << "the sheet's titles are not all read";
            EXPECT_TRUE(judge.Faults().empty()) << painted_names::Joined(judge.Faults());
        }
}
