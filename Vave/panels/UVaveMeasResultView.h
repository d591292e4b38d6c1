#pragma once

#include "UZufMsgObserver.h"

#include <QFrame>

class QEvent;
class UMeasResultView;
class UResultViewModel;
class UVaveMeasFuncPanel;

// The column beside the image that lists the measurement results while an
// analysis panel measures: the measurement buttons above the platform's
// result table. The main window owns the one view and lends it to the panel
// on screen, which shows it while measuring and starts the chosen
// measurement through StartDefaultMeas after entering measurement.
//
// It follows two messages of the measurement package: each published result
// group (5421) goes to the table's model, and the end or removal of a ruler
// or calculation step (5376) starts the chosen measurement again, so that
// the user can measure one distance after another. That restart happens only
// while the view is shown: ending measurement removes the running step,
// which announces 5376 too, and must not start a new measurement behind the
// user's back. A 5376 announced while the view's own start is under way
// (the manager ends the running step first) starts nothing more.
//
// "Clear" of the panel announces, behind the restart of the current
// measurement that the package queues as it clears, that all was cleared:
// while the view is shown and no item was started since, the chosen
// measurement is started afresh then, so that it waits for the pointer
// over the image and nothing of it is drawn or listed before.
//
// The package also leaves measuring by itself (Escape on the image, the
// key that toggles it): its announcement of that (5373) is passed on as
// sigMeasuringLeft, for the panel measuring to switch its Measurement
// button off.
class UVaveMeasResultView : public QFrame, public UZufMsgObserver
{
    Q_OBJECT

public:
    static constexpr int kWidth = 325;
    // lParam: the published UMeasResultGroup.
    static constexpr int kMsgResultGroup = 5421;
    static constexpr int kMsgStepEnded = 5376;
    static constexpr int kMsgMeasuringLeft = 5373;

    explicit UVaveMeasResultView(QWidget* parent);
    ~UVaveMeasResultView() override;

    void HandleZufMessage(int msgId, unsigned short wParam, long long lParam) override;

    UVaveMeasFuncPanel* GetFuncPanel() const { return m_pFuncPanel; }
    UMeasResultView* GetTable() const { return m_pTable; }
    UResultViewModel* GetModel() const { return m_pModel; }

signals:
    // The measurement package has left measuring.
    void sigMeasuringLeft();

public slots:
    void StartDefaultMeas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The table's first three columns share its width 3 : 22 : 9 (of 35),
    // at every resize of the table.
    void FitColumns();
    void StartChosenMeas();

    UResultViewModel* m_pModel;
    UMeasResultView* m_pTable;
    UVaveMeasFuncPanel* m_pFuncPanel;
    bool m_bStarting = false;
};
