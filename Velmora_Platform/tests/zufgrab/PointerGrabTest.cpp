// The pointer on a real X server, driven through the window as a hand
// drives it: an active view never grabs the pointer, so a click beside it
// acts at once, during measuring and after; while a button is held in the
// view the moves keep coming (Qt's own grab) and outside it the framework
// cursor stands on the nearest edge pixel; over an active view the system
// pointer is hidden, the framework drawing its own.

#include "BoundedWait.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UKioQueue.h"
#include "UUiQueue.h"
#include "UViewForZufScreen.h"
#include "ZufScreenTestApp.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int kGrabW = 200;
constexpr int kGrabH = 150;

class PointerGrabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(0x1000001, UMsgManager::MSG_DELETE_SCREENS, 0, 0);
        UKioQueue::Clear();
        UUiQueue::Clear();
        m_pWindow = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_pWindow.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_pView = new UViewForZufScreen(kGrabW, kGrabH, m_pWindow.get());
        m_pView->setFixedSize(kGrabW, kGrabH);
        m_pButton = new QPushButton("Close", m_pWindow.get());
        m_pButton->setFixedSize(80, 40);
        layout->addWidget(m_pView);
        layout->addWidget(m_pButton);
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get(), synctest::kMustHappenMs));
        m_pView->displayZufScreen(true);
        m_pView->setActive(true);
        ASSERT_TRUE(m_pView->isActive());
    }
    void TearDown() override
    {
        m_pWindow.reset();
        UKioQueue::Clear();
        UUiQueue::Clear();
    }
    QPoint InWindow(QPoint viewPoint) const { return m_pView->viewport()->mapTo(m_pWindow.get(), viewPoint); }
    QWindow* Window() const { return m_pWindow->windowHandle(); }
    void Loop()
    {
        for (int pass = 0; pass < 50 && UUiQueue::GetUi2QueueLen() > 0; ++pass)
            ZufScreenTestApp::Application()->Run();
    }
    static QPoint FrameworkCursor()
    {
        UCursor* cursor = RudevUrudev::GetScreen()->GetCursor();
        return QPoint(cursor->GetPosiX(), cursor->GetPosiY());
    }

    std::unique_ptr<QWidget> m_pWindow;
    UViewForZufScreen* m_pView = nullptr;
    QPushButton* m_pButton = nullptr;
};

TEST_F(PointerGrabTest, AClickBesideAnActiveViewActsAtOnce)
{
    QSignalSpy clicked(m_pButton, &QPushButton::clicked);
    for (int x = 20; x <= 180; x += 20)
        QTest::mouseMove(Window(), InWindow(QPoint(x, 60)));
    Loop();
    EXPECT_EQ(FrameworkCursor(), QPoint(180, 60));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(m_pView->viewport()->cursor().shape(), Qt::BlankCursor);

    const QPoint button = m_pButton->mapTo(m_pWindow.get(), m_pButton->rect().center());
    QTest::mouseMove(Window(), button);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_EQ(clicked.count(), 1);

    // Measuring ended: the pointer shows over the view again, and the
    // button still takes the first click.
    m_pView->setActive(false);
    EXPECT_NE(m_pView->viewport()->cursor().shape(), Qt::BlankCursor);
    QTest::mouseMove(Window(), InWindow(QPoint(50, 50)));
    QTest::mouseMove(Window(), button);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(PointerGrabTest, ADragOutOfTheViewLeavesTheCursorOnTheEdge)
{
    QTest::mouseMove(Window(), InWindow(QPoint(150, 60)));
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(QPoint(150, 60)));
    for (int x = 160; x <= 260; x += 20)
        QTest::mouseMove(Window(), InWindow(QPoint(x, 64)));
    Loop();
    EXPECT_EQ(FrameworkCursor(), QPoint(kGrabW - 1, 64));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(QPoint(260, 70)));
    Loop();
    EXPECT_EQ(FrameworkCursor(), QPoint(kGrabW - 1, 70));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
} // namespace
