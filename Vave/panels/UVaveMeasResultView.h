#pragma once

#include <QFrame>

// The column beside the image that lists the measurement results while an
// analysis panel measures. The main window owns the one view and lends it
// to the panel on screen, which shows it while measuring and starts the
// chosen measurement through StartDefaultMeas after entering measurement.
// The function panel and the result table are not built yet: the view is
// its frame of fixed width, and StartDefaultMeas starts nothing.
class UVaveMeasResultView : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kWidth = 325;

    explicit UVaveMeasResultView(QWidget* parent);
    ~UVaveMeasResultView() override;

public slots:
    void StartDefaultMeas();
};
