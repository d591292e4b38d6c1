#pragma once

#include <QFrame>

class QVBoxLayout;
class USRVaveImgAdjustPanel;
class USRVaveQAPanel;

// The main window's right-hand column: the image layout panel, or in
// quality analysis a fresh QA panel in its place.
class USRVaveMultiFuncWidget : public QFrame {
    Q_OBJECT
public:
    explicit USRVaveMultiFuncWidget(QWidget* parent = nullptr);

    void SetQAMode(bool on);

    USRVaveImgAdjustPanel* GetImgAdjustPanel() const { return m_pImgAdjustPanel; }
    USRVaveQAPanel* GetQAPanel() const { return m_pQAPanel; }

signals:
    void sigChangeImageLayout(int nLayout);
    void sigOnCurveMeasBtnClicked(bool bOn);
    void sigUpdateCurveResultView(void* p);
    void sigShowRawCurve(bool bShow);
    void sigShowFittedCurve(bool bShow);

public slots:
    void slotUpdateCurveBtns(bool hasCurveData);

private:
    QVBoxLayout* m_pLayout = nullptr;
    USRVaveImgAdjustPanel* m_pImgAdjustPanel = nullptr;
    USRVaveQAPanel* m_pQAPanel = nullptr;
};
