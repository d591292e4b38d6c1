#include "UMainFrame.h"

#include "UMainFrameTitleBar.h"
#include "USettingLocations.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace
{
// A location's decimal value; missing or not a number reads as 0.
int LocationNumber(const char* key)
{
    bool ok = false;
    const int value = USettingLocations::Location(key).toInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

UMainFrame::UMainFrame(QWidget* parent) : QDialog(parent)
{
    resize(AvailableGeometry().size());
    if (LocationNumber("Screen_Setting") != 0)
        resize(LocationNumber("Screen_Width"), LocationNumber("Screen_Height"));
    setStyleSheet("UMainFrame{background-color:black}");
    setWindowFlags(Qt::FramelessWindowHint);
    m_pTitleBar = new UMainFrameTitleBar(this);
    connect(m_pTitleBar, SIGNAL(signalClose()), this, SLOT(close()));
    connect(m_pTitleBar, SIGNAL(signalMinimize()), this, SLOT(showMinimized()));
    connect(m_pTitleBar, SIGNAL(signalMaximize()), this, SLOT(slolShowMaximized()));
    connect(m_pTitleBar, SIGNAL(signalPatient()), this, SIGNAL(signalPatient()));
    connect(m_pTitleBar, SIGNAL(signalTitle()), this, SIGNAL(signalTitle()));
    connect(m_pTitleBar, SIGNAL(signalSetting()), this, SIGNAL(signalSetting()));
    connect(m_pTitleBar, SIGNAL(signalHelp()), this, SIGNAL(signalHelp()));
    m_pTitleBar->setFixedHeight(kTitleBarHeight);
    m_pTitleBar->move(0, 0);
    m_pTitleBar->installEventFilter(this);
}

UMainFrame::~UMainFrame()
{
    delete m_pTitleBar;
    m_pTitleBar = nullptr;
}

QRect UMainFrame::AvailableGeometry() const
{
    const QScreen* shown = screen();
    if (shown == nullptr)
        shown = QGuiApplication::primaryScreen();
    return shown != nullptr ? shown->availableGeometry() : QRect();
}

void UMainFrame::SetCentralWidget(QWidget* content)
{
    if (content == nullptr)
        return;
    content->setParent(this);
    m_pContent = content;
    content->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
    content->show();
}

void UMainFrame::slolShowMaximized()
{
    setGeometry(AvailableGeometry());
}

bool UMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pTitleBar)
        return QDialog::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_DragOffset = mouse->globalPos() - frameGeometry().topLeft();
        m_bDragging = true;
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_bDragging = false;
        return true;
    case QEvent::MouseMove:
        if (!m_bDragging)
            return false;
        showNormal();
        move(static_cast<QMouseEvent*>(event)->globalPos() - m_DragOffset);
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        if (windowState() & Qt::WindowMaximized)
            showNormal();
        else
            setGeometry(AvailableGeometry());
        return true;
    default:
        return false;
    }
}

void UMainFrame::keyPressEvent(QKeyEvent* event)
{
    // Dropped: Escape would reject the dialog and end the launcher.
    (void)event;
}

void UMainFrame::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_pTitleBar->setGeometry(0, 0, width(), kTitleBarHeight);
    // The content (the tab view, and the programs' windows in it) follows
    // the window: kept at its first size it would be cut off by a smaller
    // window, or leave a larger one empty.
    if (m_pContent != nullptr)
        m_pContent->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
}

void UMainFrame::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}
