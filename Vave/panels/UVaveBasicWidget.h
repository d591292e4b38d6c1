#pragma once

#include "IResultChangeObserver.h"
#include "UVaveCentreWidgetBase.h"

class QHBoxLayout;
class QPushButton;
class UPushButtonWithMenu2;
class UVaveDcmPlayerView;
class UVaveMeasResultView;
class UVaveTICView;

// The "Basic" page of the contrast program's main window and the page shown
// first: the loop's player with the one global region of interest over the
// whole-image time-intensity curve, the window's measurement result view
// while measuring, and the command column (region type, Calculate, Delete,
// Measurement, Export, Save, ScreenShot). Calculate computes the global
// region study and hands over to the "Advanced" panel. GUI thread only.
//
// The parent is the main window: the panel fetches the window's measurement
// result view through its slotGetMeasResultView(UVaveMeasResultView*&) and
// borrows it while shown.
class UVaveBasicWidget : public UVaveCentreWidgetBase, public IResultChangeObserver
{
    Q_OBJECT

public:
    explicit UVaveBasicWidget(QWidget* parent);
    ~UVaveBasicWidget() override;

    void OnResultChanged() override;
    void EnterWidget(bool b_NeedCalc) override;
    void LeaveWidget() override;

    // Going back to this panel with deletion: the region goes, and the next
    // Calculate computes anew.
    void ClearAnalysisResult();
    void SetGlobalRoiType(int nType);
    // Whether a calculation of the curve was started.
    bool UpdateWholeTic(bool bCalc);
    void SetXScale(int scale);

    UVaveDcmPlayerView* GetPlayerView() const { return m_pDcmPlayerView; }
    UVaveTICView* GetTICView() const { return m_pTICView; }
    UVaveMeasResultView* GetMeasResultView() const { return m_pMeasResultView; }
    UPushButtonWithMenu2* GetRoiTypeButton() const { return m_pRoiTypeButton; }
    QPushButton* GetCalcButton() const { return m_pCalcButton; }
    QPushButton* GetDeleteButton() const { return m_pDeleteButton; }
    QPushButton* GetMeasureButton() const { return m_pMeasureButton; }
    QPushButton* GetExportButton() const { return m_pExportButton; }
    QPushButton* GetSaveButton() const { return m_pSaveButton; }
    QPushButton* GetScreenShotButton() const { return m_pScreenShotButton; }
    QHBoxLayout* GetMainLayout() const { return m_pMainLayout; }

signals:
    void sigUpdateCentreWidget(bool b_NeedCalc, bool b_NeedDel);
    void sigChangeButtonsState(QString state);
    void sigCloseMeasureScreen();
    void sigOnExportData(bool ticData, bool sheetData, bool paramImageData, bool screenShot, bool ultrasoundImage,
                         bool paramImage, bool ticPlot, bool globalRoiIntensity, QString folder);
    void sigOnScreenShotButtonClicked();
    void sigGetMeasResultView(UVaveMeasResultView*& view);
    void sigOnSave();

public slots:
    void slotUpdateAnalysisResult();
    void OnGlobalButtonClicked();
    void OnCalcButtonClicked();
    void OnDeleteButtonClicked();
    void OnMeasureButtonClicked();
    void OnExportButtonClicked();
    void OnSaveButtonClicked();
    void slotCanDrawRoi(bool bCan);
    void slotChangeRoiType(int nType);
    void slotActiveROIBtn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UVaveDcmPlayerView* m_pDcmPlayerView = nullptr;
    UVaveTICView* m_pTICView = nullptr;
    UVaveMeasResultView* m_pMeasResultView = nullptr;
    UPushButtonWithMenu2* m_pRoiTypeButton = nullptr;
    QPushButton* m_pCalcButton = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    QPushButton* m_pMeasureButton = nullptr;
    QPushButton* m_pExportButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QPushButton* m_pScreenShotButton = nullptr;
    QHBoxLayout* m_pMainLayout = nullptr;
};
