#pragma once

#include <QFrame>

class UMeasResultView;
class UMultiLineDelegate;
class UResultViewModel;
class USRVaveQAFuncPanel;

// The multi-function area in quality analysis: the function panel above
// the table of measurement results; the panel's buttons follow the table.
class USRVaveQAPanel : public QFrame {
    Q_OBJECT
public:
    explicit USRVaveQAPanel(QWidget* parent = nullptr);

    USRVaveQAFuncPanel* GetFuncPanel() const { return m_pFuncPanel; }
    UResultViewModel* GetModel() const { return m_pModel; }
    UMeasResultView* GetView() const { return m_pView; }

signals:
    void sigOnCurveMeasBtnClicked(bool bOn);
    void sigUpdateCurveResultView(void* p);
    void sigShowRawCurve(bool bShow);
    void sigShowFittedCurve(bool bShow);

public slots:
    void slotDataChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    USRVaveQAFuncPanel* m_pFuncPanel = nullptr;
    UResultViewModel* m_pModel = nullptr;
    UMeasResultView* m_pView = nullptr;
    UMultiLineDelegate* m_pDelegate = nullptr;
};
