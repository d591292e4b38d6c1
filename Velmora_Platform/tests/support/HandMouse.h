#pragma once

// A hand on the mouse of a program's top-level window: every event enters
// through the window, as the window system delivers it, so that Qt's own
// routing applies (the widget under the pointer, a widget that grabbed the
// pointer, the implicit grab while a button is held). Between two events
// the program's event loop runs for a moment, as it does between a hand's
// movements: the framework's loop, driven from it, takes each event before
// the next one comes.
//
// Points are in the window's coordinates; ImagePoint gives the window point
// over the middle of an image pixel of a graphics view showing the image.

#include "GrabbedPixels.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPoint>
#include <QPointF>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>

class HandMouse
{
public:
    // pump(ms): runs the program's events for about ms milliseconds.
    HandMouse(QWidget* window, std::function<void(int)> pump) : m_pWindow(window), m_Pump(std::move(pump)) {}

    // The pump of a program that Qt's own event loop drives.
    static void RunQtEvents(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (clock.elapsed() < ms);
    }

    // The window point over the middle of the image pixel (x, y) of a view
    // whose scene is the image in pixels: the widget pixel that holds it,
    // whose own middle then lies on that image pixel (for an image shown at
    // least at its size).
    static QPoint ImagePoint(const QWidget* window, const QGraphicsView* image, QPointF pixel)
    {
        return image->mapTo(window, GrabbedPixelOf(*image, pixel));
    }
    QPoint ImagePoint(const QGraphicsView* image, QPointF pixel) const
    {
        return ImagePoint(m_pWindow, image, pixel);
    }

    // The pointer appears at the point in one move (it came from outside).
    void JumpTo(QPoint to)
    {
        m_Position = to;
        Event([&] { QTest::mouseMove(Handle(), m_Position); });
    }
    // Moves in `steps` even steps from where the pointer is.
    void MoveTo(QPoint to, int steps = 10)
    {
        const QPoint from = m_Position;
        for (int i = 1; i <= steps; ++i)
        {
            m_Position = from + (to - from) * i / steps;
            Event([&] { QTest::mouseMove(Handle(), m_Position); });
        }
    }
    void Press(Qt::MouseButton button = Qt::LeftButton)
    {
        Event([&] { QTest::mousePress(Handle(), button, Qt::NoModifier, m_Position); });
    }
    void Release(Qt::MouseButton button = Qt::LeftButton)
    {
        Event([&] { QTest::mouseRelease(Handle(), button, Qt::NoModifier, m_Position); });
    }
    // A press and a release where the pointer is, with no move between.
    void Click(Qt::MouseButton button = Qt::LeftButton)
    {
        Press(button);
        Release(button);
    }
    // The ways a hand places a point: a click after the pointer jumped
    // there, a click after a slow move there, and a press there dragged a
    // few pixels before the release (the pointer then ends beside it).
    enum class Pace
    {
        Jump,
        Slow,
        Drag
    };
    void PlaceAt(QPoint at, Pace pace)
    {
        switch (pace)
        {
        case Pace::Jump:
            JumpTo(at);
            Click();
            return;
        case Pace::Slow:
            MoveTo(at, 12);
            Click();
            return;
        case Pace::Drag:
            MoveTo(at, 4);
            Press();
            MoveTo(at + QPoint(3, 2), 3);
            Release();
            return;
        }
    }

    QPoint Position() const { return m_Position; }

private:
    QWindow* Handle() const { return m_pWindow->windowHandle(); }
    template <class Fn> void Event(Fn fn)
    {
        fn();
        m_Pump(kPauseMs);
    }

    // About a hand's pace: some sixty events a second.
    static constexpr int kPauseMs = 16;
    QWidget* m_pWindow;
    std::function<void(int)> m_Pump;
    QPoint m_Position;
};
