#pragma once

#include "IResultChangeObserver.h"

#include <QFrame>
#include <QPointF>

#include <vector>

class QAction;
class QLabel;
class QPushButton;
class URemindInfoWidget;
class UVaveTrendChart;
class UVaveTrendChartView;
class UViewMenu;

// The time-intensity curve panel: the chart of intensity over time under a
// tool bar that excludes stretches of frames from the analysis and sets the
// fitting range. The chart follows the player's current frame and a time
// picked on it moves the player. Edits that put the local results out of
// date show a reminder to calculate again in the view's line, and other
// words about the regions take that line in its place. The line stands in
// the tool bar's row right of its controls where its words fit there, else
// in a row of its own under the tool bar, the words wrapped across the view
// (the chart gives up that height while they are shown, but never below the
// height at which its axes' labels and titles show whole); where neither
// holds them, their font is made smaller, down to the programs' least, and
// then they are cut, whole in the line's tooltip. The line is laid out
// again whenever the view changes size.
class UVaveTICView : public QFrame, public IResultChangeObserver
{
    Q_OBJECT

public:
    // The name of the dashed line at a pending exclusion start.
    static constexpr const char* kBeginLineName = "excluding_begin_line";

    explicit UVaveTICView(QWidget* parent = nullptr);
    ~UVaveTICView() override;

    // False (and nothing changed) for an empty point list.
    bool AddCurve(int index, const std::vector<QPointF>& points, bool fitted);
    void ClearCurves();
    bool RemoveCurve(int index);
    void SetRawCurveShow(bool show);
    void SetFitCurveShow(bool show);
    void UpdateExclusiveSegments();
    void UpdateGapSegments();
    void UpdateFittingMarks();
    void SyncToCurrentFrame();
    // Calculates the whole-image curve and plots it when done, or plots the
    // one the study holds. Whether a calculation was started.
    bool ShowWholeTic(bool recalculate);
    // "CurveData_<date and time>.csv" in the folder; whether it was written.
    bool ExportCurveData(const QString& folder);
    // One row per local study in index order, its raw curve, CR LF line
    // ends; the file is written afresh. Whether it was written.
    bool WriteCurveData(const QString& path) const;
    // "TICPlot.jpg" in the folder; whether it was written.
    bool ExportTICPlot(const QString& folder);

    void OnResultChanged() override;

    void SetRemindEnabled(bool enabled) { m_bRemindEnabled = enabled; }
    bool IsRemindEnabled() const { return m_bRemindEnabled; }
    URemindInfoWidget* GetRemindWidget() const { return m_pRemindWidget; }
    // The line's other words, when it shows some.
    URemindInfoWidget* GetNoticeWidget() const { return m_pNoticeWidget; }
    // The row under the tool bar that a line too long for the tool bar's
    // row takes; hidden while there is none.
    QWidget* GetLineRow() const { return m_pLineRow; }
    // The right end of the tool bar's controls, in the view's coordinates.
    int ToolBarControlsRight() const;
    UVaveTrendChart* GetChart() const { return m_pChart; }
    UVaveTrendChartView* GetChartView() const { return m_pChartView; }
    double GetCurTime() const { return m_dCurTime; }
    int GetExcludeState() const { return m_nExcludeState; }
    int GetExcludeBegin() const { return m_nExcludeBegin; }
    QPushButton* GetZoomButton() const { return m_pZoomButton; }
    QPushButton* GetXScaleMinusButton() const { return m_pXScaleMinus; }
    QPushButton* GetXScalePlusButton() const { return m_pXScalePlus; }
    QPushButton* GetExplainButton() const { return m_pExplain; }

signals:
    void sigDeleteLocalRoiTrigered(QAction* action);
    void sigUpdateAnalysisResult();
    void resizeClicked();

public slots:
    void slotOnStartExclude();
    void slotOnConfirmExclude();
    void slotOnUndoAllExclude();
    void slotOnUndoOnceExclude();
    void slotXScaleMinus();
    void slotXScalePlus();
    void slotChangePts(QPointF point);
    void slotShowLocalRoiCurve(int index, bool show);
    void slotFrameChanged(int frameNumber, int frameIndexToShow, bool autoPlay);
    void slotUpdateSelectedShow(int index);
    void slotShowRemindInfo(bool show);
    // Lays these words (plain text) in the reminder's line until the
    // reminder is shown again or hidden; empty words take them away.
    void slotShowNotice(const QString& words);
    void slotOnStartFitting();
    void slotOnEndFitting();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar();
    void UpdateToolBarGeometry();
    void UndoExclusion(int segmentId);
    void ApplyReminderRule();
    // The words go and the reminder, if any, shows again; the caller then
    // places the line.
    void RemoveNotice();
    // Lays the line shown (the words, or else the reminder) where it has
    // room; hides the line's row when there is none.
    void PlaceLine();
    // The most height the line's row may take from the chart.
    int LineRowRoom() const;
    void RemoveBeginLine();
    void DrawBeginLine();
    int CurrentFrame() const;
    QPushButton* NewTextButton(const QString& text);

    double m_dCurTime = 0;
    QFrame* m_pToolBar = nullptr;
    QWidget* m_pExclusionGroup = nullptr;
    QWidget* m_pFittingGroup = nullptr;
    QWidget* m_pLineRow = nullptr;
    QFrame* m_pChartFrame = nullptr;
    bool m_bFirstResult = true;
    bool m_bRemindEnabled = true;
    URemindInfoWidget* m_pRemindWidget = nullptr;
    URemindInfoWidget* m_pNoticeWidget = nullptr;
    UVaveTrendChart* m_pChart = nullptr;
    UVaveTrendChartView* m_pChartView = nullptr;
    UViewMenu* m_pContextMenu = nullptr;
    QPushButton* m_pZoomButton = nullptr;
    QLabel* m_pExclusionLabel = nullptr;
    QPushButton* m_pUndoOnce = nullptr;
    QPushButton* m_pUndoAll = nullptr;
    QPushButton* m_pStart = nullptr;
    QPushButton* m_pConfirm = nullptr;
    QPushButton* m_pXScaleMinus = nullptr;
    QPushButton* m_pXScalePlus = nullptr;
    QPushButton* m_pExplain = nullptr;
    QLabel* m_pFittingLabel = nullptr;
    QPushButton* m_pStartFitting = nullptr;
    QPushButton* m_pEndFitting = nullptr;
    int m_nExcludeState = 0;
    int m_nUndoSegmentId = 0;
    int m_nExcludeBegin = -1;
    int m_nExcludeEnd = -1;
    QString m_strUiPath;
};
