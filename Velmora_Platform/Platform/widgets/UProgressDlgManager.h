#pragma once

#include "VelmoraPlatformExport.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;
class UViewLoadingDlg;

// The process-wide owner of one modal percentage dialog. Long operations
// report their progress from any thread; every report is a signal to the
// manager's own slots, and the manager lives on the GUI thread, so the
// dialog is only ever touched there.
class VELMORA_PLATFORM_EXPORT UProgressDlgManager : public QObject
{
    Q_OBJECT
public:
    // Made on the first call, from whatever thread, and handed to the GUI
    // thread at once.
    static UProgressDlgManager* GetInstance();
    // GUI thread. An open dialog stays with its parent window.
    static void ReleaseInstance();

    // GUI thread. Shows the dialog at 0% over `parent`; nothing when one is
    // open.
    void CreateProgressDlg(QWidget* parent);
    // Any thread.
    void SetValue(float value);
    void AddValue(float delta);
    void Done();
    void DeleteProgressDlg();
    // GUI thread, after CreateProgressDlg: the factor of every later report.
    void SetRatio(float ratio);

    // Where a dialog of `dialog` size goes over a window `parentHeight` high
    // on a screen whose available area is `available`: centred for a window
    // as high as that area, raised by the difference for a lower one.
    static QPoint DialogPosition(const QRect& available, const QSize& dialog, int parentHeight);

signals:
    void signalSetValue(float value);
    void signalAdd(float value);
    void signalDone();
    void signalDeleteProgressDlg();

public slots:
    void slotSetValue(float value);
    void slotAdd(float value);
    void slotDone();
    void slotDeleteProgressDlg();

private:
    UProgressDlgManager();
    ~UProgressDlgManager() override;
    void ShowCurrentValue();

    static UProgressDlgManager* m_sManager;
    // Guarded: the dialog is a child of its window, which may be destroyed
    // (and the dialog with it) before the dialog is closed here.
    QPointer<UViewLoadingDlg> m_pDialog;
    float m_fCurrentValue = 0;
    float m_fRatio = 1;
};
