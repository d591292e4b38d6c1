#pragma once

#include "UZufMsgObserver.h"

#include <QFrame>
#include <QMap>
#include <QString>

#include <map>

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class UMeasResultGroup;
class USRVaveBtnGroupBox;
class USRVavePushButtonAdv;

// The panel that drives the vessel quality analysis: it starts the
// measurement package's QA items (vessel distance, density and the three
// density ratios) through the item starter, chooses the ROI shape and the
// shell thickness, hides, copies and deletes results and switches the curve
// display. It follows the package's notifications (5421, 26358, 5586,
// 5587) so that its buttons show the item that is really active, and passes
// on the package's word that it dropped a trace (5412).
class USRVaveQAFuncPanel : public QFrame, public UZufMsgObserver {
    Q_OBJECT
public:
    static constexpr int kMsgResultGroup = 5421;
    static constexpr int kMsgCurveData = 26358;
    static constexpr int kMsgItemActive = 5586;
    static constexpr int kMsgItemEnded = 5587;
    static constexpr int kMsgTraceNotTaken = 5412;

    explicit USRVaveQAFuncPanel(QWidget* parent = nullptr);
    ~USRVaveQAFuncPanel() override;

    // Measurement unique name -> ruler type, stored by item id.
    void SetRulerTypeMap(QMap<QString, int> map);
    const std::map<int, int>& GetRulerTypes() const { return m_mapRulerType; }
    USRVavePushButtonAdv* GetROIButton() const { return m_pROIBtn; }
    USRVavePushButtonAdv* GetShellButton() const { return m_pShellBtn; }
    USRVavePushButtonAdv* GetRawCurveButton() const { return m_pRawCurveBtn; }
    void UpdateResultBtns(bool hasResults);
    void UpdateCurveBtns(bool hasCurveData);

    void HandleZufMessage(int msgId, unsigned short wParam, long long lParam) override;

    // The process-wide ROI shape table: shape name -> ruler type.
    static const std::map<QString, int>& RoiShapes();

signals:
    void sigOnCurveMeasBtnClicked(bool bOn);
    void sigUpdateCurrentMeasResult(const UMeasResultGroup* group);
    void sigUpdateCurveResultView(void* p);
    void sigShowRawCurve(bool bShow);
    void sigShowFittedCurve(bool bShow);
    // The package dropped a trace at its closing click; `why` its reason
    // (1: the outline encloses no pixel centre).
    void sigTraceNotTaken(int why);

public slots:
    void slotOnVesselBtnClicked(QAbstractButton* button);
    void slotVDRatioBtnClicked(QAbstractButton* button);
    void slotOnROIClicked();
    void slotOnShellClicked();
    void slotOnVDROIChanged(int index);
    void slotOnShellChanged(int index);
    void slotOnAcceptClicked();
    void slotOnHideToggled(bool checked);
    void slotOnCopyClikced();
    void slotOnDelCurClikced();
    void slotOnDelAllClikced();
    void slotShowRawCurve(bool bShow);
    void slotShowFittedCurve(bool bShow);
    void slotRawSmoothLevelChanged(int index);

private:
    void InitCommonGroup();
    void InitVesselGroup();
    void InitVDGroup();
    void FollowActiveItem(int msgId, int itemId, int value);
    // The shape saved for the item, else the one the ROI button shows.
    int RulerTypeOf(int itemId);
    void ApplyRememberedRulerType(int itemId);
    QPushButton* MakeButton(const QString& text, bool checkable);

    QPushButton* m_pAcceptBtn = nullptr;
    QPushButton* m_pHideBtn = nullptr;
    QPushButton* m_pCopyBtn = nullptr;
    QPushButton* m_pDelCurBtn = nullptr;
    QPushButton* m_pDelAllBtn = nullptr;
    QButtonGroup* m_pVesselGroup = nullptr;
    QPushButton* m_pCurveMeasBtn = nullptr;
    USRVavePushButtonAdv* m_pRawCurveBtn = nullptr;
    QPushButton* m_pFitCurveBtn = nullptr;
    QButtonGroup* m_pVDGroup = nullptr;
    USRVavePushButtonAdv* m_pROIBtn = nullptr;
    USRVavePushButtonAdv* m_pShellBtn = nullptr;
    USRVaveBtnGroupBox* m_pCommonBox = nullptr;
    USRVaveBtnGroupBox* m_pVesselBox = nullptr;
    USRVaveBtnGroupBox* m_pVDBox = nullptr;
    std::map<int, int> m_mapRulerType;
    bool m_bShowRaw = false;
    bool m_bShowFitted = false;
};
