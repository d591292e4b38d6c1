#pragma once

#include "VelmoraPlatformExport.h"

#include <QFrame>

class QPainter;
class QTimer;

// The flat percentage bar of the loading dialog: a dark slot with the done
// part in teal. Its animation timer ticks every 25 ms for the bar's life.
class VELMORA_PLATFORM_EXPORT ProgressBar : public QFrame
{
    Q_OBJECT

public:
    static const double MIN_VALUE;
    static const double MAX_VALUE;

    explicit ProgressBar(QWidget* parent);
    ~ProgressBar() override;

    // Not clamped: above 100 the done part is wider than the bar.
    void setValue(int value);
    int value() const { return m_nValue; }

signals:
    void signalUpdate();

public slots:
    void updateAnimation();
    void slotUpdate();

protected:
    void paintEvent(QPaintEvent* event) override;

    void PaintWholeSlot(QPainter& painter);
    void PaintFinishedSlot(QPainter& painter);
    void PaintAnimation(QPainter& painter);
    void PaintText(QPainter& painter);

    int m_nValue = 0;
    QTimer* m_pTimer = nullptr;
    double m_dOffset = 0.0;
    int m_nLastWidth = 0;
    int m_nTextSize = 1;
};
