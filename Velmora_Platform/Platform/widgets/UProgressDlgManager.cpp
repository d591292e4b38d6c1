#include "UProgressDlgManager.h"

#include "UViewLoadingDlg.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <mutex>

UProgressDlgManager* UProgressDlgManager::m_sManager = nullptr;

namespace
{
std::mutex& ProgressManagerMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

UProgressDlgManager::UProgressDlgManager() = default;

UProgressDlgManager::~UProgressDlgManager() = default;

UProgressDlgManager* UProgressDlgManager::GetInstance()
{
    std::lock_guard<std::mutex> lock(ProgressManagerMutex());
    if (m_sManager == nullptr)
    {
        m_sManager = new UProgressDlgManager();
        // The slots touch the dialog: they must run on the GUI thread, even
        // when a worker asks first.
        if (QCoreApplication::instance() != nullptr)
            m_sManager->moveToThread(QCoreApplication::instance()->thread());
    }
    return m_sManager;
}

void UProgressDlgManager::ReleaseInstance()
{
    std::lock_guard<std::mutex> lock(ProgressManagerMutex());
    delete m_sManager;
    m_sManager = nullptr;
}

QPoint UProgressDlgManager::DialogPosition(const QRect& available, const QSize& dialog, int parentHeight)
{
    const int x = available.width() / 2 - dialog.width() / 2;
    const double raised = (available.height() / 2 - dialog.height() / 2) -
                          (static_cast<double>(available.height()) - static_cast<double>(parentHeight));
    return QPoint(x, static_cast<int>(raised));
}

void UProgressDlgManager::CreateProgressDlg(QWidget* parent)
{
    if (!m_pDialog.isNull())
        return;
    m_pDialog = new UViewLoadingDlg(parent);
    // Each signal once: the delete signal stays connected between dialogs,
    // and a second connection would run a later delete twice.
    const auto type = static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection);
    connect(this, SIGNAL(signalSetValue(float)), this, SLOT(slotSetValue(float)), type);
    connect(this, SIGNAL(signalAdd(float)), this, SLOT(slotAdd(float)), type);
    connect(this, SIGNAL(signalDone()), this, SLOT(slotDone()), type);
    connect(this, SIGNAL(signalDeleteProgressDlg()), this, SLOT(slotDeleteProgressDlg()), type);
    m_pDialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pDialog->setWindowModality(Qt::ApplicationModal);
    m_fRatio = 1;
    m_fCurrentValue = 0;
    m_pDialog->setProgress(0);
    m_pDialog->show();

    QRect available;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry();
    // Without a window the dialog goes where it would over a window as high
    // as the screen's available area.
    const int parentHeight = parent != nullptr ? parent->height() : available.height();
    m_pDialog->move(DialogPosition(available, m_pDialog->size(), parentHeight));
}

void UProgressDlgManager::SetValue(float value)
{
    emit signalSetValue(value);
}

void UProgressDlgManager::AddValue(float delta)
{
    emit signalAdd(delta);
}

void UProgressDlgManager::Done()
{
    emit signalDone();
}

void UProgressDlgManager::DeleteProgressDlg()
{
    emit signalDeleteProgressDlg();
}

void UProgressDlgManager::SetRatio(float ratio)
{
    m_fRatio = ratio;
}

void UProgressDlgManager::ShowCurrentValue()
{
    // Beyond 100 (and NaN) the value is kept but not shown.
    if (m_fCurrentValue <= 100)
        m_pDialog->setProgress(static_cast<int>(m_fCurrentValue));
}

void UProgressDlgManager::slotSetValue(float value)
{
    if (m_pDialog.isNull())
        return;
    m_fCurrentValue = value * m_fRatio;
    ShowCurrentValue();
}

void UProgressDlgManager::slotAdd(float value)
{
    if (m_pDialog.isNull())
        return;
    m_fCurrentValue = value * m_fRatio + m_fCurrentValue;
    ShowCurrentValue();
}

void UProgressDlgManager::slotDone()
{
    if (!m_pDialog.isNull())
        m_pDialog->setProgress(100);
}

void UProgressDlgManager::slotDeleteProgressDlg()
{
    if (m_pDialog.isNull())
        return;
    // Reports made from here on are dropped.
    disconnect(this, SIGNAL(signalSetValue(float)), this, SLOT(slotSetValue(float)));
    disconnect(this, SIGNAL(signalAdd(float)), this, SLOT(slotAdd(float)));
    disconnect(this, SIGNAL(signalDone()), this, SLOT(slotDone()));
    m_pDialog->setProgress(100);
    delete m_pDialog.data();
    m_pDialog = nullptr;
    m_fCurrentValue = 0;
}
