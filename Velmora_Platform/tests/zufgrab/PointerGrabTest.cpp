// The pointer on a real X server: entering an active view grabs it, a move
// that would take the framework cursor off the screen lets it go just
// outside the view (or keeps it inside while confined), and a pointer stuck
// at the desktop's edge jumps to the desktop's centre, later moves being
// measured from there.

#include "BoundedWait.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UKioQueue.h"
#include "UMouseResManager.h"
#include "UUiQueue.h"
#include "UViewForZufScreen.h"
#include "ZufScreenTestApp.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int kGrabW = 200;
constexpr int kGrabH = 150;

class PointerGrabTest : public ::testing::Test
{
protected:
    // The view's window at `origin` on the desktop.
    void Open(QPoint origin)
    {
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(0x1000001, UMsgManager::MSG_DELETE_SCREENS, 0, 0);
        UKioQueue::Clear();
        UUiQueue::Clear();
        m_pView = std::make_unique<UViewForZufScreen>(kGrabW, kGrabH, nullptr);
        m_pView->setWindowFlags(Qt::FramelessWindowHint);
        m_pView->setGeometry(QRect(origin, QSize(kGrabW, kGrabH)));
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView.get(), synctest::kMustHappenMs));
        m_pView->displayZufScreen(true);
        // Moves unscaled by the mouse resource.
        sender.SendSyncMessage(UMouseResManager::Id_MainMouseResManager, UMouseResManager::MSG_ACCELERATE_ON, 0, 0);
        m_pView->setActive(true);
        ASSERT_TRUE(m_pView->isActive());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(m_pView.get(), &enter);
    }
    void TearDown() override
    {
        m_pView.reset();
        UKioQueue::Clear();
        UUiQueue::Clear();
    }
    void Move(QPoint at)
    {
        QMouseEvent event(QEvent::MouseMove, at, m_pView->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &event);
        // A relative move reaches the framework cursor through the loop.
        for (int pass = 0; pass < 50 && UUiQueue::GetUi2QueueLen() > 0; ++pass)
            ZufScreenTestApp::Application()->Run();
    }
    static UCursor* FrameworkCursor() { return RudevUrudev::GetScreen()->GetCursor(); }

    std::unique_ptr<UViewForZufScreen> m_pView;
};

TEST_F(PointerGrabTest, EnteringGrabsAndLeavingTheScreenLetsGoJustOutside)
{
    Open(QPoint(100, 100));
    EXPECT_EQ(QWidget::mouseGrabber(), m_pView->viewport());
    Move(QPoint(190, 60));
    EXPECT_EQ(FrameworkCursor()->GetPosiX(), 190);
    Move(QPoint(199, 61));
    EXPECT_EQ(FrameworkCursor()->GetPosiX(), 199);
    EXPECT_EQ(QWidget::mouseGrabber(), m_pView->viewport());

    // One more pixel would put the framework cursor at x = width.
    Move(QPoint(200, 62));
    EXPECT_EQ(FrameworkCursor()->GetPosiX(), 199);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(QCursor::pos(), m_pView->viewport()->mapToGlobal(QPoint(200, 62)));

    // The next move is absolute again.
    Move(QPoint(20, 30));
    EXPECT_EQ(FrameworkCursor()->GetPosiX(), 20);
    EXPECT_EQ(FrameworkCursor()->GetPosiY(), 30);
}

TEST_F(PointerGrabTest, WhileConfinedThePointerStaysInsideAndKeepsTheGrab)
{
    Open(QPoint(100, 100));
    m_pView->OnMouseUserChanged(false);
    ASSERT_TRUE(m_pView->IsCursorConfined());
    Move(QPoint(195, 60));
    Move(QPoint(203, 64));
    EXPECT_EQ(FrameworkCursor()->GetPosiX(), 195);
    EXPECT_EQ(QWidget::mouseGrabber(), m_pView->viewport());
    QCoreApplication::processEvents();
    const QRect confine = m_pView->GetConfineRect();
    EXPECT_EQ(QCursor::pos(), QPoint(confine.right(), m_pView->viewport()->mapToGlobal(QPoint(0, 64)).y()));
    m_pView->OnMouseUserChanged(true);
    Move(QPoint(196, 65)); // measured from (195, 60): still inside
    Move(QPoint(205, 66));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(PointerGrabTest, AtTheDesktopsEdgeThePointerJumpsToTheCentre)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // The view's right column lies on the desktop's right edge.
    Open(QPoint(desktop.right() - kGrabW + 1, 100));
    Move(QPoint(kGrabW - 1, 50));
    ASSERT_EQ(m_pView->viewport()->mapToGlobal(QPoint(kGrabW - 1, 50)).x(), desktop.right());
    Move(QPoint(kGrabW - 1, 60)); // stuck at the edge: x unchanged
    EXPECT_EQ(FrameworkCursor()->GetPosiX(), kGrabW - 1);
    EXPECT_EQ(FrameworkCursor()->GetPosiY(), 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(QCursor::pos(), desktop.center());

    // Measured from the centre: five to the left and three down.
    Move(m_pView->viewport()->mapFromGlobal(desktop.center() + QPoint(-5, 3)));
    EXPECT_EQ(FrameworkCursor()->GetPosiX(), kGrabW - 1 - 5);
    EXPECT_EQ(FrameworkCursor()->GetPosiY(), 63);
}
} // namespace
