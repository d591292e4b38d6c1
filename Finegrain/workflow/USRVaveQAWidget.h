#pragma once

#include <QFrame>
#include <QPixmap>

class USRVaveCurveResultView;
class USRVaveQAImgViewWidget;

// The centre area in quality analysis: the QA image view, the frame player
// bar handed over by the centre area and the curve result view, top to
// bottom. The first frame starts the measurement package's QA measurement
// (26685 to the manager, 2471); destruction ends it (26686).
class USRVaveQAWidget : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMeasManagerId = 2471;
    static constexpr int kMsgStartQAMeas = 26685;
    static constexpr int kMsgEndQAMeas = 26686;
    // The measurement layer folds the package's own result window (wParam 0).
    static constexpr int kMeasLayerId = 2469;
    static constexpr int kMsgFoldResultWindow = 26323;

    USRVaveQAWidget(QWidget* middleWidget, QWidget* parent = nullptr);
    ~USRVaveQAWidget() override;

    USRVaveQAImgViewWidget* GetImgView() const { return m_pImgView; }
    USRVaveCurveResultView* GetCurveResultView() const { return m_pCurveResultView; }

signals:
    void sigHasMeasCurveData(bool bHas);

public slots:
    void slotShowFrame(int frameNumber, QPixmap tissue, QPixmap contrast);
    void slotEnterSRVaveMeas();

private:
    void EnterQAMeasurement();

    USRVaveQAImgViewWidget* m_pImgView = nullptr;
    QWidget* m_pMiddleWidget = nullptr;
    USRVaveCurveResultView* m_pCurveResultView = nullptr;
    bool m_bEntered = false;
};
