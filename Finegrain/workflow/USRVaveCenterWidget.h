#pragma once

#include <QFrame>

class QVBoxLayout;
class USRVaveBaseWidget;
class USRVavePlayerController;
class USRVavePlayerWidget;
class USRVaveQAWidget;

// The main window's centre area. It owns the frame player (controller and
// bar); outside quality analysis the bar feeds the base widget's image
// view, inside it a fresh QA widget that takes the bar over. The curve
// commands of the multi-function area reach the QA widget's curve result
// view and are ignored while there is none.
class USRVaveCenterWidget : public QFrame {
    Q_OBJECT
public:
    explicit USRVaveCenterWidget(QWidget* parent = nullptr);

    void SetQAMode(bool on);

    USRVaveBaseWidget* GetBaseWidget() const { return m_pBaseWidget; }
    USRVaveQAWidget* GetQAWidget() const { return m_pQAWidget; }
    USRVavePlayerWidget* GetPlayerWidget() const { return m_pPlayerWidget; }
    USRVavePlayerController* GetPlayerController() const { return m_pPlayerController; }

signals:
    void sigHasMeasCurveData(bool bHas);

public slots:
    void slotChangeImageLayout(int nLayout);
    void slotOnCurveMeasBtnClicked(bool bOn);
    void slotUpdateCurveResultView(void* p);
    void slotShowRawCurve(bool bShow);
    void slotShowFittedCurve(bool bShow);

private:
    QVBoxLayout* m_pLayout = nullptr;
    USRVaveBaseWidget* m_pBaseWidget = nullptr;
    USRVaveQAWidget* m_pQAWidget = nullptr;
    USRVavePlayerWidget* m_pPlayerWidget = nullptr;
    USRVavePlayerController* m_pPlayerController = nullptr;
};
