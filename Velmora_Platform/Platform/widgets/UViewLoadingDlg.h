#pragma once

#include "DialogFrame.h"
#include "VelmoraPlatformExport.h"

class QLabel;
class ProgressBar;

// The percentage dialog of the progress dialog manager: a titled frame with
// the percentage as text above a progress bar.
class VELMORA_PLATFORM_EXPORT UViewLoadingDlg : public DialogFrame
{
    Q_OBJECT
public:
    explicit UViewLoadingDlg(QWidget* parent);

signals:
    void signalDone();

public slots:
    // Shows "value%" and the bar at value; 100 exactly announces the end.
    void setProgress(int value);
    // The dialog stays open when the end is announced: its owner closes it.
    void slotDone();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ProgressBar* m_pProgressBar = nullptr;
    QLabel* m_pPercentLabel = nullptr;
    int m_lineHeight = 0;
};
