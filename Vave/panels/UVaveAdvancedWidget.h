#pragma once

#include "IResultChangeObserver.h"
#include "UVaveCentreWidgetBase.h"

#include <QPointF>
#include <QVector>

class QAction;
class QFrame;
class QHBoxLayout;
class QPushButton;
class UAdjustablePushButton;
class UPushButtonWithMenu;
class UPushButtonWithMenu2;
class UVaveDcmPlayerView;
class UVaveMeasResultView;
class UVaveParamImageView;
class UVaveRoi;
class UVaveSheetView;
class UVaveTICView;

// The "Advanced" page of the contrast program's main window, shown once the
// global region has been calculated or saved results were restored: the
// player with up to twelve local regions inside the global region's box and
// the parametric images in the upper row, the local regions' curves over
// their parameter sheet in the lower row, each view zoomable to fill the
// panel, and the command column (region type, Shell, Calculate, Copy ROI,
// Raw Curve, Fitted Curve, Data Table, Smooth, Measurement, Export, Save,
// ScreenShot). GUI thread only; results reach it through the player view's
// signals.
class UVaveAdvancedWidget : public UVaveCentreWidgetBase, public IResultChangeObserver
{
    Q_OBJECT

public:
    // The shell menu's 39 entries run from -9.5 mm to 9.5 mm; this one is
    // 0 mm, no shell.
    static constexpr int kNoShellIndex = 19;

    explicit UVaveAdvancedWidget(QWidget* parent);
    ~UVaveAdvancedWidget() override;

    void OnResultChanged() override;
    void EnterWidget(bool b_NeedCalc) override;
    void LeaveWidget() override;

    // Going back to the basic panel with deletion: the local regions, their
    // results and the region scene go.
    void ClearAnalysisResult();
    void SetRawCurveShow(bool show);
    void SetFitCurveShow(bool show);
    void SetDataTableShow(bool show);
    void SetLocalRoiType(int nType) { m_nLocalRoiType = nType; }
    void SetTracking(bool on);
    void SetXScale(int scale);
    // The chosen views' exports into the folder; false when one of them
    // wrote nothing (the others are still written).
    bool ExportViewData(bool bCurveData, bool bParamData, bool bParamImageData, bool bTicPlot,
                        const QString& strFolder);
    bool ExportImages(const QString& strFolder);

    void ShowLocalRoiResult(int nIndex);
    // Point i is (i / frame rate, value i): the time in seconds; every
    // time is 0 for a loop without a frame rate.
    static QVector<QPointF> MakeCurvePoints(int nCount, const float* pValues);
    // The shell menu's entries, "-9.5 mm" to "9.5 mm".
    static QStringList ShellTexts();

    UVaveDcmPlayerView* GetPlayerView() const { return m_pDcmPlayerView; }
    UVaveTICView* GetTICView() const { return m_pTICView; }
    UVaveSheetView* GetSheetView() const { return m_pSheetView; }
    UVaveParamImageView* GetParamImageView() const { return m_pParamImageView; }
    UVaveMeasResultView* GetMeasResultView() const { return m_pMeasResultView; }
    UPushButtonWithMenu2* GetRoiTypeButton() const { return m_pRoiTypeButton; }
    UAdjustablePushButton* GetShellButton() const { return m_pShellButton; }
    UPushButtonWithMenu* GetSmoothButton() const { return m_pSmoothButton; }
    QPushButton* GetCalcButton() const { return m_pCalcButton; }
    QPushButton* GetCopyRoiButton() const { return m_pCopyRoiButton; }
    QPushButton* GetRawCurveButton() const { return m_pRawCurveButton; }
    QPushButton* GetFittedCurveButton() const { return m_pFittedCurveButton; }
    QPushButton* GetDataTableButton() const { return m_pDataTableButton; }
    QPushButton* GetMeasureButton() const { return m_pMeasureButton; }
    QPushButton* GetExportButton() const { return m_pExportButton; }
    QPushButton* GetSaveButton() const { return m_pSaveButton; }
    QPushButton* GetScreenShotButton() const { return m_pScreenShotButton; }
    QFrame* GetTopFrame() const { return m_pTopFrame; }
    QFrame* GetBottomFrame() const { return m_pBottomFrame; }
    QHBoxLayout* GetTopLayout() const { return m_pTopLayout; }
    QHBoxLayout* GetBottomLayout() const { return m_pBottomLayout; }
    bool IsMeasuring() const { return m_bMeasuring; }
    int GetLocalRoiType() const { return m_nLocalRoiType; }
    bool GetShellDefault() const { return m_bShellDefault; }
    int GetShellIndex() const { return m_nShellIndex; }

signals:
    void sigUpdateCentreWidget(bool b_NeedCalc, bool b_NeedDel);
    void sigChangeButtonsState(QString state);
    void sigEnableCopyRoiBtn(bool enable);
    void sigCloseMeasureScreen();
    void sigOnExportData(bool ticData, bool sheetData, bool paramImageData, bool screenShot, bool ultrasoundImage,
                         bool paramImage, bool ticPlot, bool globalRoiIntensity, QString folder);
    void sigOnScreenShotButtonClicked();
    void sigGetMeasResultView(UVaveMeasResultView*& view);
    void sigOnSave();

public slots:
    void resizeParamImgView();
    void resizeDcmPlayerView();
    void resizeSheetView();
    void resizeTicView();
    void slotDeleteLocalRoiTrigered(QAction* action);
    void slotUpdateAnalysisResult();
    void slotSmoothLevelChanged();
    void OnLocalButtonClicked();
    void OnCopyButtonClicked();
    void OnRawCurveButtonClicked();
    void OnFittedCurveButtonClicked();
    void OnDataTableButtonClicked();
    void OnSmoothButtonClicked();
    void OnMeasureButtonClicked();
    void OnExportButtonClicked();
    void OnSaveButtonClicked();
    void slotCanDrawRoi(bool bCan);
    void slotChangeRoiType(int nType);
    void OnCalcButtonClicked();
    void slotUpdateCalcResultInAdvanced();
    void slotDeleteLocalRoi(int nIndex);
    void slotActiveROIBtn();
    void slotDeleteRoiBySheet(int nIndex);
    void OnShellButtonClicked();
    void OnShell(int nIndex);
    void slotRoiSelected(UVaveRoi* pRoi);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The local region scene inside the global region's box, its region
    // views and, for restored results, the saved regions and their results.
    void BuildLocalRoiScene(bool restored);
    // The measurement result view into the row's layout, out of the other.
    void PlaceMeasResultView(QHBoxLayout* row);
    // Ends measuring before a view is zoomed.
    void EndMeasuringForZoom();
    // Whether a region of the scene is selected.
    bool HasSelectedRoi() const;

    UVaveSheetView* m_pSheetView = nullptr;
    UVaveTICView* m_pTICView = nullptr;
    UVaveParamImageView* m_pParamImageView = nullptr;
    UVaveDcmPlayerView* m_pDcmPlayerView = nullptr;
    UVaveMeasResultView* m_pMeasResultView = nullptr;
    QHBoxLayout* m_pTopLayout = nullptr;
    QHBoxLayout* m_pBottomLayout = nullptr;
    UPushButtonWithMenu2* m_pRoiTypeButton = nullptr;
    QPushButton* m_pCalcButton = nullptr;
    QPushButton* m_pCopyRoiButton = nullptr;
    QPushButton* m_pRawCurveButton = nullptr;
    QPushButton* m_pFittedCurveButton = nullptr;
    QPushButton* m_pDataTableButton = nullptr;
    UPushButtonWithMenu* m_pSmoothButton = nullptr;
    QPushButton* m_pMeasureButton = nullptr;
    QPushButton* m_pExportButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QPushButton* m_pScreenShotButton = nullptr;
    UAdjustablePushButton* m_pShellButton = nullptr;
    bool m_bMeasuring = false;
    QFrame* m_pTopFrame = nullptr;
    QFrame* m_pBottomFrame = nullptr;
    int m_nLocalRoiType = 1;
    bool m_bShellDefault = false;
    int m_nShellIndex = kNoShellIndex;
};
