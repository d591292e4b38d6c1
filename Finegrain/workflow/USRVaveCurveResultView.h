#pragma once

#include <QFrame>
#include <QVector>

class QCheckBox;
class USRVaveChartView;

// The lower part of the quality-analysis area: a legend row of one check
// box per line in the line's colour, the curve chart view with its move and
// zoom buttons, and the captions of the axes and marks. Lines that get
// curves check and enable their box; unchecking a box hides the line.
class USRVaveCurveResultView : public QFrame
{
    Q_OBJECT
public:
    explicit USRVaveCurveResultView(QWidget* parent = nullptr);

    void OnCurveMeasBtnClicked(bool bOn);
    void ShowFittedCurve(bool bShow);
    void ShowRawCurve(bool bShow);
    // `p` is the measurement package's curve notification record; its
    // second 8-byte field holds the curve data. Null does nothing.
    void UpdateCurveResultView(void* p);

    USRVaveChartView* GetChartView() const { return m_pChartView; }

signals:
    void sigHasMeasCurveData(bool bHas);

public slots:
    void slotOnCheckBox(bool checked);
    void slotChangeLegendRoiCheckState(int n_roi_index, bool b_show, bool b_del);

protected:
    void paintEvent(QPaintEvent* event) override;

    QFrame* m_pLegendFrame = nullptr;
    USRVaveChartView* m_pChartView = nullptr;
    QVector<QCheckBox*> m_vecCheckBoxes;
};
