// The frameless main frame and its title bar: sizes from the configuration,
// dragging, the double click, the window buttons and the dropped keys.

#include "StartTestApp.h"

#include "UMainFrame.h"
#include "UMainFrameTitleBar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
QSize AvailableScreenSize()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

// Sends one mouse event to the title bar with explicit positions, so the
// result does not hang on where the window manager put the window.
void SendTitleBarMouse(UMainFrame& frame, QEvent::Type type, QPoint global, Qt::MouseButton button)
{
    UMainFrameTitleBar* bar = frame.TitleBar();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(bar->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
}
} // namespace

TEST(MainFrame, TakesTheAvailableSizeUnlessTheScreenSettingAsksForOne)
{
    struct ScreenCase
    {
        std::string lines;
        QSize expected;
    };
    const std::vector<ScreenCase> cases = {
        {"", AvailableScreenSize()},
        {"Screen_Setting=\n", AvailableScreenSize()},
        {"Screen_Setting=0\nScreen_Width=640\nScreen_Height=480\n", AvailableScreenSize()},
        {"Screen_Setting=yes\nScreen_Width=640\nScreen_Height=480\n", AvailableScreenSize()},
        {"Screen_Setting=1\nScreen_Width=640\nScreen_Height=480\n", QSize(640, 480)},
        {"Screen_Setting=2\nScreen_Width=800\nScreen_Height=333\n", QSize(800, 333)},
    };
    for (const ScreenCase& c : cases)
    {
        ScopedStartConfig config(c.lines);
        UMainFrame frame(nullptr);
        EXPECT_EQ(frame.size(), c.expected) << c.lines;
        EXPECT_EQ(frame.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
        // The bar follows the frame's resize, which a hidden widget gets
        // when shown.
        frame.show();
        EXPECT_EQ(frame.TitleBar()->geometry(), QRect(0, 0, frame.width(), 40)) << c.lines;
    }
}

TEST(MainFrame, TheTitleBarDragsTheFrameAndADoubleClickFillsTheScreen)
{
    ScopedStartConfig config("Screen_Setting=1\nScreen_Width=640\nScreen_Height=480\n");
    UMainFrame frame(nullptr);
    frame.move(100, 100);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QPoint start = frame.frameGeometry().topLeft();
    const QPoint grab = start + QPoint(300, 20);
    SendTitleBarMouse(frame, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    SendTitleBarMouse(frame, QEvent::MouseMove, grab + QPoint(50, 30), Qt::LeftButton);
    EXPECT_EQ(frame.pos(), start + QPoint(50, 30));
    SendTitleBarMouse(frame, QEvent::MouseButtonRelease, grab + QPoint(50, 30), Qt::LeftButton);
    // Released: moving no longer drags; a right press does not start a drag.
    SendTitleBarMouse(frame, QEvent::MouseMove, grab + QPoint(90, 90), Qt::NoButton);
    SendTitleBarMouse(frame, QEvent::MouseButtonPress, grab, Qt::RightButton);
    SendTitleBarMouse(frame, QEvent::MouseMove, grab + QPoint(120, 5), Qt::RightButton);
    EXPECT_EQ(frame.pos(), start + QPoint(50, 30));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    SendTitleBarMouse(frame, QEvent::MouseButtonDblClick, grab, Qt::LeftButton);
    EXPECT_EQ(frame.geometry(), available);
    EXPECT_FALSE(frame.windowState() & Qt::WindowMaximized);
    // A maximised frame is restored by the next double click.
    frame.showMaximized();
    ASSERT_TRUE(frame.windowState() & Qt::WindowMaximized);
    SendTitleBarMouse(frame, QEvent::MouseButtonDblClick, grab, Qt::LeftButton);
    EXPECT_FALSE(frame.windowState() & Qt::WindowMaximized);
}

TEST(MainFrame, WindowButtonsAndKeys)
{
    ScopedStartConfig config("Screen_Setting=1\nScreen_Width=700\nScreen_Height=500\n");
    UMainFrame frame(nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    UMainFrameTitleBar* bar = frame.TitleBar();
    // The round buttons stand at the right end, the text buttons at the left.
    struct PlaceCase
    {
        QPushButton* button;
        QRect place;
    };
    const std::vector<PlaceCase> places = {
        {bar->TitleButton(), QRect(5, 0, 150, 40)},       {bar->SettingButton(), QRect(160, 0, 100, 40)},
        {bar->HelpButton(), QRect(265, 0, 100, 40)},      {bar->CloseButton(), QRect(675, 10, 20, 20)},
        {bar->MaximizeButton(), QRect(650, 10, 20, 20)},  {bar->MinimizeButton(), QRect(625, 10, 20, 20)},
    };
    for (const PlaceCase& p : places)
        EXPECT_EQ(p.button->geometry(), p.place) << p.button->text().toStdString();
    frame.resize(900, 500);
    EXPECT_EQ(bar->CloseButton()->geometry(), QRect(875, 10, 20, 20));
    EXPECT_EQ(bar->width(), 900);

    QSignalSpy title(&frame, SIGNAL(signalTitle()));
    QSignalSpy setting(&frame, SIGNAL(signalSetting()));
    QSignalSpy help(&frame, SIGNAL(signalHelp()));
    QTest::mouseClick(bar->SettingButton(), Qt::LeftButton);
    QTest::mouseClick(bar->HelpButton(), Qt::LeftButton);
    QTest::mouseClick(bar->HelpButton(), Qt::LeftButton);
    EXPECT_EQ(title.count(), 0);
    EXPECT_EQ(setting.count(), 1);
    EXPECT_EQ(help.count(), 2);
    QTest::mouseClick(bar->TitleButton(), Qt::LeftButton);
    EXPECT_EQ(title.count(), 1);

    // Escape would reject a plain dialog; the frame drops every key.
    QTest::keyClick(&frame, Qt::Key_Escape);
    QTest::keyClick(&frame, Qt::Key_Return);
    EXPECT_TRUE(frame.isVisible());

    QTest::mouseClick(bar->MaximizeButton(), Qt::LeftButton);
    EXPECT_EQ(frame.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_FALSE(frame.windowState() & Qt::WindowMaximized);
    QTest::mouseClick(bar->MinimizeButton(), Qt::LeftButton);
    EXPECT_TRUE(frame.windowState() & Qt::WindowMinimized);
    frame.showNormal();
    QTest::mouseClick(bar->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(frame.isVisible());
}

TEST(MainFrame, CentralWidgetFillsTheFrameBelowTheTitleBarAndFollowsItsSize)
{
    ScopedStartConfig config("Screen_Setting=1\nScreen_Width=600\nScreen_Height=400\n");
    UMainFrame frame(nullptr);
    auto* content = new QWidget;
    frame.SetCentralWidget(content);
    EXPECT_EQ(content->parentWidget(), &frame);
    EXPECT_EQ(content->geometry(), QRect(0, 40, 600, 360));
    // A shown frame: a hidden one gets its resize events only when shown.
    frame.show();
    frame.resize(800, 500);
    EXPECT_EQ(content->geometry(), QRect(0, 40, 800, 460));
    frame.resize(500, 300);
    EXPECT_EQ(content->geometry(), QRect(0, 40, 500, 260));
}
