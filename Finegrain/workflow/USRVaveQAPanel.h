#pragma once

#include <QFrame>

#include <cstdint>

class QLabel;
class UMeasResultGroup;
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
    // Under the table: why the last vessel distance line measured no
    // width, hidden while the last line measured one; or why the package
    // dropped the last trace, until a result is listed for a region.
    QLabel* GetNotice() const { return m_pNotice; }

signals:
    void sigOnCurveMeasBtnClicked(bool bOn);
    void sigUpdateCurveResultView(void* p);
    void sigShowRawCurve(bool bShow);
    void sigShowFittedCurve(bool bShow);

public slots:
    void slotDataChanged();
    // A result group published: for a vessel distance line whose analysis
    // the notice has not told yet, the notice tells its outcome.
    void slotFollowDistanceOutcome(const UMeasResultGroup* group);
    // The package dropped a trace: the notice says why.
    void slotTraceNotTaken(int why);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    USRVaveQAFuncPanel* m_pFuncPanel = nullptr;
    UResultViewModel* m_pModel = nullptr;
    UMeasResultView* m_pView = nullptr;
    UMultiLineDelegate* m_pDelegate = nullptr;
    QLabel* m_pNotice = nullptr;
    // The analysis the notice last told, and the line (its channel) it
    // told of.
    std::uint32_t m_nToldSerial = 0;
    int m_nToldChannel = -1;
    // The notice tells of a dropped trace.
    bool m_bToldTrace = false;
};
