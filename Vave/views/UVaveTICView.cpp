#include "UVaveTICView.h"

#include "UEnvironmentConfig.h"
#include "UProgressDlgManager.h"
#include "URemindInfoWidget.h"
#include "UResultChangeObserverList.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveLocalRoiMenu.h"
#include "UVaveTrendChart.h"
#include "UVaveTrendChartView.h"
#include "UVaveWholeTICStudy.h"
#include "UViewMenu.h"
#include "UWidgetStyleTool.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLegend>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int kMaxLocalRois = UVaveExamDataMng::kMaxLocalRois;
const QColor kTicDeleteAllColour(210, 210, 210);
// Where the tool bar's controls start, the room kept between them and the
// line's words, and the room kept at the view's right edge (its zoom
// button stands there).
constexpr int kToolBarIndent = 100;
constexpr int kGroupGap = 50;
constexpr int kLineGap = 20;
constexpr int kLineRightRoom = 20;
// The most lines the line's own row takes; longer words are cut there.
constexpr int kMostLineRows = 3;
const char* const kLabelStyle =
    "QLabel{background-color:transparent;font-family:Roboto;font-size:10pt;color:#C6C6C6;}";
const char* const kTextButtonStyle =
    "QPushButton{outline:none;background-color:#414141;border:1px solid;border-radius:5px;"
    "text-align:center;color:#C6C6C6;}"
    "QPushButton:hover{outline:none;background-color:#002A2A;border:1px solid #347C7C;border-radius:5px;"
    "text-align:center;color:#00b1aa;}"
    "QPushButton:pressed{outline:none;background-color:#002A2A;border:1px solid #347C7C;border-radius:5px;"
    "text-align:center;color:#00b1aa;}"
    "QPushButton:disabled{outline:none;background-color:#002A2A;border:1px solid;border-radius:5px;"
    "text-align:center;color:#00b1aa;}";

UVaveExamDataMng* TicExam()
{
    return UVaveExamDataMng::GetInstance();
}

// The look of a button drawn by its images alone.
QString ImageButtonStyle(int radius, const QString& normal, const QString& pressed, const QString& disabled)
{
    const QString image = "background-image:url('%1');background-position:center;background-origin:content;"
                          "background-repeat:no-repeat;";
    const QString base = QString("outline:none;border:0px;border-radius:%1px;").arg(radius);
    return QString("QPushButton{background-color:#414141;") + base + image.arg(normal) + "}" +
           "QPushButton:hover{background-color:#565656;" + base + image.arg(pressed) + "}" +
           "QPushButton:pressed{background-color:#565656;" + base + image.arg(pressed) + "}" +
           "QPushButton:disabled{background-color:#565656;" + base + image.arg(disabled) + "}";
}
} // namespace

UVaveTICView::UVaveTICView(QWidget* parent) : QFrame(parent)
{
    setStyleSheet("UVaveTICView{background-color:transparent;border:1px groove rgb(65, 65, 65);border-radius:1px;}");
    const char* location = UEnvironmentConfig::GetInstance()->GetLocation("UI_PATH", false);
    m_strUiPath = QString::fromUtf8(location != nullptr ? location : "").replace('\\', '/');

    auto* chartFrame = new QFrame(this);
    m_pChartFrame = chartFrame;
    BuildToolBar();

    m_pToolBar = new QFrame(this);
    m_pToolBar->setMaximumHeight(30);
    auto* exclusion = new QWidget(m_pToolBar);
    auto* exclusionLayout = new QHBoxLayout(exclusion);
    exclusionLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(m_pExclusionLabel), static_cast<QWidget*>(m_pStart),
                       static_cast<QWidget*>(m_pConfirm), static_cast<QWidget*>(m_pUndoOnce),
                       static_cast<QWidget*>(m_pUndoAll), static_cast<QWidget*>(m_pExplain)})
        exclusionLayout->addWidget(w);
    auto* fitting = new QWidget(m_pToolBar);
    m_pFittingGroup = fitting;
    auto* fittingLayout = new QHBoxLayout(fitting);
    fittingLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(m_pFittingLabel), static_cast<QWidget*>(m_pStartFitting),
                       static_cast<QWidget*>(m_pEndFitting)})
        fittingLayout->addWidget(w);
    m_pExclusionGroup = exclusion;
    // The controls end clear of the zoom button in the view's corner; in a
    // narrow view (the measurement results beside it) the indent and the
    // gap between the groups give way before the controls run under it.
    auto* barLayout = new QHBoxLayout(m_pToolBar);
    barLayout->setContentsMargins(0, 0, kLineRightRoom, 0);
    barLayout->addSpacerItem(new QSpacerItem(kToolBarIndent, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    barLayout->addWidget(exclusion);
    barLayout->addSpacerItem(new QSpacerItem(kGroupGap, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    barLayout->addWidget(fitting);
    barLayout->addStretch();

    m_pChart = new UVaveTrendChart;
    m_pChartView = new UVaveTrendChartView(this);
    m_pChartView->setChart(m_pChart);
    m_pChartView->setRenderHint(QPainter::Antialiasing);
    m_pChart->legend()->hide();
    connect(m_pChartView, &UVaveTrendChartView::sigChangePts, this, &UVaveTICView::slotChangePts);
    connect(m_pChart, &UVaveTrendChart::sigRangeChanged, m_pChartView, &UVaveTrendChartView::UpdateFittingMarks);

    auto* chartLayout = new QHBoxLayout(chartFrame);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(m_pChartView);
    chartLayout->addSpacing(100);
    // The x-scale buttons float over the strip on the right.
    m_pXScaleMinus->raise();
    m_pXScalePlus->raise();

    m_pLineRow = new QWidget(this);
    m_pLineRow->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pToolBar, 1);
    layout->addWidget(m_pLineRow, 0);
    layout->addWidget(chartFrame, 10);

    m_pZoomButton = new QPushButton(this);
    m_pZoomButton->setStyleSheet(
        QString("QPushButton{background-color:transparent;border-image:url(%1Zoom_Button_Normal.png);}"
                "QPushButton:hover{background-color:transparent;border-image:url(%1Zoom_Button_Float.png);}"
                "QPushButton:pressed{background-color:#303030;border-image:url(%1Zoom_Button_Float.png);}")
            .arg(m_strUiPath));
    m_pZoomButton->setFixedSize(10, 10);
    connect(m_pZoomButton, &QPushButton::clicked, this, &UVaveTICView::resizeClicked);

    m_pChartView->installEventFilter(this);
    if (UVaveDcmPlayerController* player = TicExam()->GetPlayerController())
        connect(player, &UVaveDcmPlayerController::frameChanged, this, &UVaveTICView::slotFrameChanged);
}

UVaveTICView::~UVaveTICView()
{
    // A calculation still running must not report to a view that is gone.
    UResultChangeObserverList::GetInstance()->RemoveObserver(this);
    delete m_pChartView;
    m_pChartView = nullptr;
    m_pChart = nullptr;
}

QPushButton* UVaveTICView::NewTextButton(const QString& text)
{
    auto* button = new QPushButton(text, this);
    const char* family = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", false);
    button->setFont(QFont(QString::fromUtf8(family != nullptr ? family : ""), 10));
    button->setStyleSheet(kTextButtonStyle);
    return button;
}

void UVaveTICView::BuildToolBar()
{
    m_pExclusionLabel = new QLabel(tr("Exclusion:"), this);
    m_pExclusionLabel->setStyleSheet(kLabelStyle);
    m_pExclusionLabel->setTextFormat(Qt::PlainText);
    m_pFittingLabel = new QLabel(tr("Fitting:"), this);
    m_pFittingLabel->setStyleSheet(kLabelStyle);
    m_pFittingLabel->setTextFormat(Qt::PlainText);
    m_pStart = NewTextButton(tr("Start"));
    m_pConfirm = NewTextButton(tr("Confirm"));
    m_pUndoOnce = NewTextButton(tr("Undo Once"));
    m_pUndoAll = NewTextButton(tr("Undo All"));
    m_pStartFitting = NewTextButton(tr("Start Fitting"));
    m_pEndFitting = NewTextButton(tr("End Fitting"));
    m_pXScaleMinus = new QPushButton(this);
    m_pXScalePlus = new QPushButton(this);
    m_pExplain = new QPushButton(this);
    m_pExplain->setToolTip(
        tr("This feature is used to customize the image frames that need to be excluded.") + "\n" +
        tr("Start : Set the start of exclued frame collection.") + "\n" +
        tr("Confirm : Set the end of exclued frame collection.") + "\n" +
        tr("Undo Once : Delete the last excluded frame collection") + "\n" +
        tr("Undo all : Delete all excluded frame collection."));
    connect(m_pStart, &QPushButton::clicked, this, &UVaveTICView::slotOnStartExclude);
    connect(m_pConfirm, &QPushButton::clicked, this, &UVaveTICView::slotOnConfirmExclude);
    connect(m_pUndoOnce, &QPushButton::clicked, this, &UVaveTICView::slotOnUndoOnceExclude);
    connect(m_pUndoAll, &QPushButton::clicked, this, &UVaveTICView::slotOnUndoAllExclude);
    connect(m_pXScaleMinus, &QPushButton::clicked, this, &UVaveTICView::slotXScaleMinus);
    connect(m_pXScalePlus, &QPushButton::clicked, this, &UVaveTICView::slotXScalePlus);
    connect(m_pStartFitting, &QPushButton::clicked, this, &UVaveTICView::slotOnStartFitting);
    connect(m_pEndFitting, &QPushButton::clicked, this, &UVaveTICView::slotOnEndFitting);
}

void UVaveTICView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    UpdateToolBarGeometry();
    PlaceLine();
}

int UVaveTICView::ToolBarControlsRight() const
{
    return m_pToolBar->x() + m_pFittingGroup->geometry().right() + 1;
}

int UVaveTICView::LineRowRoom() const
{
    // The row and the spacing before it come out of the chart's frame,
    // which holds the chart alone: what the frame has without the row,
    // less the chart's least height. The tool bar keeps its height when the
    // row shows, or gives some up to the chart.
    const int spacing = std::max(layout()->spacing(), 0);
    int frame = m_pChartFrame->height();
    if (!m_pLineRow->isHidden())
        frame += m_pLineRow->height() + spacing;
    return frame - spacing - m_pChartView->LeastHeight();
}

void UVaveTICView::PlaceLine()
{
    URemindInfoWidget* line = m_pNoticeWidget;
    if (line == nullptr && m_pRemindWidget != nullptr && !m_pRemindWidget->isHidden())
        line = m_pRemindWidget;
    // The line's row lies under the tool bar: the tool bar's place and its
    // controls' do not depend on it. The row changes only where the line's
    // place does, so that a resize lays the view out once.
    const auto row = [this](int height) {
        const bool shown = height > 0;
        if (shown && m_pLineRow->maximumHeight() != height)
            m_pLineRow->setFixedHeight(height);
        if (m_pLineRow->isHidden() == shown)
            m_pLineRow->setVisible(shown);
        layout()->activate();
    };
    layout()->activate();
    m_pToolBar->layout()->activate();
    if (line == nullptr)
    {
        row(0);
        return;
    }
    const int right = width() - kLineRightRoom;
    const QRect inBar(ToolBarControlsRight() + kLineGap, m_pToolBar->y(), right - ToolBarControlsRight() - kLineGap,
                      m_pToolBar->height());
    const int left = m_pToolBar->x() + m_pExclusionGroup->x();
    const int rowWidth = std::max(1, right - left);
    const auto placeInBar = [&](int size) {
        row(0);
        line->Place(inBar, size);
        line->raise();
    };
    const auto placeInRow = [&](int height, int size) {
        row(height);
        line->Place(QRect(left, m_pLineRow->y(), rowWidth, height), size);
        line->raise();
    };
    const int least = URemindInfoWidget::kLeastPointSize;
    // The row may take no more than leaves the chart its least height, at
    // which its axes' labels and titles show whole.
    const int room = LineRowRoom();
    // The whole words at the largest size that holds them: in the tool
    // bar's row right of its controls, else in a row of their own under the
    // tool bar from where its controls start, wrapped there in up to a few
    // lines; made smaller a point at a time down to the programs' least.
    for (int size = URemindInfoWidget::kPointSize; size >= least; --size)
    {
        if (inBar.width() > 0 && line->WordsHeight(inBar.width(), size) <= inBar.height())
        {
            placeInBar(size);
            return;
        }
        const int high = line->WordsHeight(rowWidth, size);
        if (high <= std::min(room, kMostLineRows * line->LineHeight(size)))
        {
            placeInRow(high, size);
            return;
        }
    }
    // No size holds them whole: they are cut, whole in the tooltip, at the
    // largest size of which their row holds a line (and up to a few lines),
    // else of which the tool bar's row does.
    for (int size = URemindInfoWidget::kPointSize; size >= least; --size)
        if (const int one = line->LineHeight(size); one <= room)
        {
            placeInRow(std::min(room / one, kMostLineRows) * one, size);
            return;
        }
    for (int size = URemindInfoWidget::kPointSize; size >= least; --size)
        if (inBar.width() > 0 && line->LineHeight(size) <= inBar.height())
        {
            placeInBar(size);
            return;
        }
    // A view too low and too narrow for either: a line of the least size in
    // the row all the same, the words said before the chart's labels.
    placeInRow(line->LineHeight(least), least);
}

void UVaveTICView::UpdateToolBarGeometry()
{
    const int h = std::max(m_pToolBar->height(), 25);
    // Each caption whole: a button is made wider where its text needs it
    // (its border and a little air on each side).
    const auto fitted = [](QPushButton* button, int width) {
        return std::max(width, UWidgetStyleTool::CaptionWidth(button->font(), button->text()) + 10);
    };
    for (QPushButton* button : {m_pStart, m_pConfirm, m_pUndoOnce, m_pUndoAll})
        button->setFixedSize(fitted(button, 75), h);
    m_pExplain->setFixedSize(h, h);
    m_pStartFitting->setFixedSize(fitted(m_pStartFitting, 85), h);
    m_pEndFitting->setFixedSize(fitted(m_pEndFitting, 85), h);
    const int w = width();
    const int hv = height();
    m_pXScaleMinus->setGeometry(w - 90, hv - 50, 30, 30);
    m_pXScalePlus->setGeometry(w - 50, hv - 50, 30, 30);
    m_pZoomButton->setGeometry(w - 15, 5, 10, 10);

    const QString& ui = m_strUiPath;
    m_pXScaleMinus->setStyleSheet(ImageButtonStyle(15, ui + "Player_Button_Reduce_Normal.png",
                                                   ui + "Player_Button_Reduce_Pressed.png",
                                                   ui + "Player_Button_Reduce_Disabled.png"));
    m_pXScalePlus->setStyleSheet(ImageButtonStyle(15, ui + "Player_Button_Plus_Normal.png",
                                                  ui + "Player_Button_Plus_Pressed.png",
                                                  ui + "Player_Button_Plus_Disabled.png"));
    const QString explain = ui + "exclusiveexplain.png";
    m_pExplain->setStyleSheet(ImageButtonStyle(h / 2, explain, explain, explain));
    // Installing twice would filter each event twice: once is enough.
    m_pExplain->removeEventFilter(this);
    m_pExplain->installEventFilter(this);
}

bool UVaveTICView::AddCurve(int index, const std::vector<QPointF>& points, bool fitted)
{
    if (points.empty())
        return false;
    return m_pChart->AddCurve(index, points, fitted);
}

void UVaveTICView::ClearCurves()
{
    m_pChart->ClearAll();
}

bool UVaveTICView::RemoveCurve(int index)
{
    return m_pChart->RemoveCurve(index);
}

void UVaveTICView::SetRawCurveShow(bool show)
{
    m_pChart->SetRawCurveShow(show);
}

void UVaveTICView::SetFitCurveShow(bool show)
{
    m_pChart->SetFitCurveShow(show);
}

void UVaveTICView::UpdateExclusiveSegments()
{
    m_pChart->UpdateExclusiveSegments();
}

void UVaveTICView::UpdateGapSegments()
{
    m_pChart->UpdateGapSegments();
}

void UVaveTICView::UpdateFittingMarks()
{
    m_pChartView->UpdateFittingMarks();
}

int UVaveTICView::CurrentFrame() const
{
    UVaveDcmPlayerController* player = TicExam()->GetPlayerController();
    return player != nullptr ? player->currentFrameNumber() : 0;
}

void UVaveTICView::SyncToCurrentFrame()
{
    const int rate = TicExam()->GetFrameRate();
    const int count = TicExam()->GetFrameCount();
    // A loop of one frame, or none, stands at the start.
    if (rate <= 0 || count <= 1)
    {
        m_pChart->SetCurrentTime(0);
        return;
    }
    const float last = static_cast<float>(count - 1);
    const float time = (last / static_cast<float>(rate)) * (static_cast<float>(CurrentFrame()) / last);
    m_pChart->SetCurrentTime(time);
}

bool UVaveTICView::ShowWholeTic(bool recalculate)
{
    if (!recalculate)
    {
        OnResultChanged();
        return false;
    }
    UVaveWholeTICStudy* study = TicExam()->GetWholeTicStudy();
    // An exam without frames has nothing to calculate.
    if (study == nullptr)
        return false;
    UProgressDlgManager::GetInstance()->CreateProgressDlg(window());
    UResultChangeObserverList::GetInstance()->AddObserver(this);
    TicExam()->SetExpectedPasses(1);
    return study->StartCalc();
}

void UVaveTICView::OnResultChanged()
{
    const int rate = TicExam()->GetFrameRate();
    int32_t n = 0;
    UVaveWholeTICStudy* study = TicExam()->GetWholeTicStudy();
    const float* values = study != nullptr ? study->GetTIC(n) : nullptr;
    // A curve whose frames the machine did not let be read is none.
    if (values == nullptr || rate <= 0 || !study->GetReadFailure().empty())
        n = 0;
    std::vector<QPointF> points;
    points.reserve(static_cast<size_t>(std::max(n, 0)));
    double peak = 0;
    double peakTime = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        points.emplace_back(t, values[i]);
        if (values[i] > peak)
        {
            peak = values[i];
            peakTime = t;
        }
    }
    m_pChart->SetAxisRange(0, peak, 1);
    if (n > 0)
        m_pChart->AddCurve(0, points, false);
    if (m_bFirstResult)
    {
        m_bFirstResult = false;
        if (UVaveDcmPlayerController* player = TicExam()->GetPlayerController())
            player->jumpToFrame(static_cast<int>(std::trunc(rate * (peakTime * 3 * 0.25))), 0);
    }
    TicExam()->AddFinishedPass();
    UResultChangeObserverList::GetInstance()->RemoveObserver(this);
}

void UVaveTICView::slotChangePts(QPointF point)
{
    const int rate = TicExam()->GetFrameRate();
    if (rate <= 0)
        return;
    const double end = static_cast<double>(TicExam()->GetFrameCount()) / rate;
    m_dCurTime = std::clamp(point.x(), 0.0, end);
    if (UVaveDcmPlayerController* player = TicExam()->GetPlayerController())
        player->jumpToFrame(static_cast<int>(std::trunc(rate * m_dCurTime + 0.5)), 0);
}

void UVaveTICView::slotFrameChanged(int frameNumber, int, bool)
{
    const int rate = TicExam()->GetFrameRate();
    const int count = TicExam()->GetFrameCount();
    if (rate <= 0 || count <= 0)
        return;
    const float c = static_cast<float>(count);
    m_dCurTime = (c / static_cast<float>(rate)) * (static_cast<float>(frameNumber) / c);
    m_pChart->SetCurrentTime(m_dCurTime);
}

void UVaveTICView::slotXScaleMinus()
{
    m_pChart->XScaleMinus(m_dCurTime);
}

void UVaveTICView::slotXScalePlus()
{
    m_pChart->XScalePlus(m_dCurTime);
}

void UVaveTICView::slotUpdateSelectedShow(int index)
{
    m_pChart->UpdateSelectedShow(index);
}

void UVaveTICView::slotShowLocalRoiCurve(int index, bool show)
{
    m_pChart->ShowLocalRoiCurve(index, show);
}

void UVaveTICView::DrawBeginLine()
{
    QPen pen(QColor("#fff00056"));
    pen.setStyle(Qt::DashLine);
    pen.setCapStyle(Qt::RoundCap);
    // Orientation 0: a vertical line at that time.
    m_pChart->AddMarkLine(m_dCurTime, 0, pen, kBeginLineName);
}

void UVaveTICView::RemoveBeginLine()
{
    m_pChart->RemoveSeriesByName(kBeginLineName);
}

void UVaveTICView::slotOnStartExclude()
{
    if (m_nExcludeState == 1)
        RemoveBeginLine();
    m_nExcludeState = 1;
    m_nExcludeBegin = CurrentFrame();
    DrawBeginLine();
}

void UVaveTICView::slotOnConfirmExclude()
{
    if (m_nExcludeState != 1)
    {
        m_nExcludeState = 0;
        return;
    }
    m_nExcludeState = 2;
    const int c = CurrentFrame();
    const int s = m_nExcludeBegin;
    m_nExcludeBegin = std::min(s, c) + 1;
    m_nExcludeEnd = std::max(s, c) - 1;
    // Confirming on the start frame or its neighbour leaves no frame strictly
    // between them: such a segment would run backwards and put every local
    // result out of date for nothing, so only the pending start is dropped.
    if (m_nExcludeBegin <= m_nExcludeEnd)
    {
        TicExam()->ExcludeFrames(m_nExcludeBegin, m_nExcludeEnd);
        UpdateExclusiveSegments();
        ApplyReminderRule();
        emit sigUpdateAnalysisResult();
    }
    RemoveBeginLine();
    m_nExcludeBegin = m_nExcludeEnd = -1;
    m_nExcludeState = 0;
}

void UVaveTICView::UndoExclusion(int segmentId)
{
    TicExam()->IncludeFrames(segmentId);
    UpdateExclusiveSegments();
    ApplyReminderRule();
}

void UVaveTICView::slotOnUndoOnceExclude()
{
    if (m_nExcludeState == 1)
        RemoveBeginLine();
    else if (!TicExam()->GetExclusiveFrames().empty())
    {
        const UVaveExclusiveFrames last = TicExam()->GetExclusiveFrames().back();
        m_nUndoSegmentId = last.SegmentId;
        m_nExcludeBegin = last.BeginIndex;
        m_nExcludeEnd = last.EndIndex;
        UndoExclusion(m_nUndoSegmentId);
        emit sigUpdateAnalysisResult();
    }
    m_nExcludeState = 0;
    m_nExcludeBegin = m_nExcludeEnd = -1;
}

void UVaveTICView::slotOnUndoAllExclude()
{
    RemoveBeginLine();
    const std::vector<UVaveExclusiveFrames> segments = TicExam()->GetExclusiveFrames();
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
    {
        m_nUndoSegmentId = it->SegmentId;
        m_nExcludeBegin = it->BeginIndex;
        m_nExcludeEnd = it->EndIndex;
        UndoExclusion(m_nUndoSegmentId);
    }
    emit sigUpdateAnalysisResult();
    m_nExcludeState = 0;
    m_nExcludeBegin = m_nExcludeEnd = -1;
}

void UVaveTICView::slotOnStartFitting()
{
    const int c = CurrentFrame();
    const int e = TicExam()->GetFitEndPage();
    if (c < e)
        TicExam()->SetFitStartPage(c);
    else
    {
        TicExam()->SetFitStartPage(e);
        TicExam()->SetFitEndPage(c);
    }
    UpdateFittingMarks();
    TicExam()->InvalidateLocalStudies();
    ApplyReminderRule();
}

void UVaveTICView::slotOnEndFitting()
{
    const int c = CurrentFrame();
    const int s = TicExam()->GetFitStartPage();
    if (c > s)
        TicExam()->SetFitEndPage(c);
    else
    {
        TicExam()->SetFitEndPage(s);
        TicExam()->SetFitStartPage(c);
    }
    UpdateFittingMarks();
    TicExam()->InvalidateLocalStudies();
    ApplyReminderRule();
}

void UVaveTICView::ApplyReminderRule()
{
    // Restored results stay current until the opened page has been shown.
    const bool restored = TicExam()->IsResultsOpened() && !TicExam()->IsPageOpened();
    if (!m_bRemindEnabled || restored)
        return;
    // The reminder takes the line.
    RemoveNotice();
    if (m_pRemindWidget == nullptr)
    {
        m_pRemindWidget = new URemindInfoWidget(this);
        m_pRemindWidget->show();
    }
    PlaceLine();
}

void UVaveTICView::slotShowRemindInfo(bool show)
{
    if (!m_bRemindEnabled)
        return;
    if (show)
    {
        ApplyReminderRule();
        return;
    }
    RemoveNotice();
    if (m_pRemindWidget != nullptr)
    {
        m_pRemindWidget->hide();
        delete m_pRemindWidget;
        m_pRemindWidget = nullptr;
    }
    PlaceLine();
}

void UVaveTICView::slotShowNotice(const QString& words)
{
    RemoveNotice();
    if (words.isEmpty())
    {
        PlaceLine();
        return;
    }
    // The words take the line until the regions change again.
    if (m_pRemindWidget != nullptr)
        m_pRemindWidget->hide();
    m_pNoticeWidget = new URemindInfoWidget(this, words);
    m_pNoticeWidget->show();
    PlaceLine();
}

void UVaveTICView::RemoveNotice()
{
    delete m_pNoticeWidget;
    m_pNoticeWidget = nullptr;
    if (m_pRemindWidget != nullptr)
        m_pRemindWidget->show();
}

void UVaveTICView::contextMenuEvent(QContextMenuEvent*)
{
    m_pContextMenu = new UViewMenu(this);
    // The menu may close this view's panel: it is taken off the member
    // before it runs and has this one owner.
    std::unique_ptr<UViewMenu> menu(m_pContextMenu);
    auto* local = new UVaveLocalRoiMenu(tr("Delete"), menu.get());
    local->AddColoredItem(tr("Delete all"), kTicDeleteAllColour);
    local->AddLocalRoiItems();
    menu->addMenu(local);
    connect(local, &QMenu::triggered, this, &UVaveTICView::sigDeleteLocalRoiTrigered);
    m_pContextMenu = nullptr;
    menu->exec(QCursor::pos());
}

bool UVaveTICView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pChartView)
        return event->type() == QEvent::Wheel || QFrame::eventFilter(watched, event);
    if (watched == m_pExplain &&
        (event->type() == QEvent::ToolTip || event->type() == QEvent::MouseButtonRelease))
    {
        QToolTip::showText(QCursor::pos(), tr(m_pExplain->toolTip().toUtf8().constData()), this);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool UVaveTICView::ExportCurveData(const QString& folder)
{
    return WriteCurveData(folder + "/" +
                          QString("CurveData_%1.csv")
                              .arg(QDateTime::currentDateTime().toString("yyyy_MM_dd_hh_mm_ss")));
}

bool UVaveTICView::WriteCurveData(const QString& path) const
{
    QByteArray text;
    for (int index = 1; index <= kMaxLocalRois; ++index)
    {
        UVaveLocalROIStudy* study = TicExam()->FindLocalStudy(index);
        if (study == nullptr)
            continue;
        text += "ROI " + QByteArray::number(index) + ",";
        int32_t n = 0;
        const float* values = study->GetTIC(n);
        for (int32_t i = 0; values != nullptr && i < n; ++i)
            text += QString("%1,").arg(static_cast<double>(values[i])).toUtf8();
        // CR LF on every system, as the files have always been.
        text += "\r\n";
    }
    // Written afresh: a second export within the same second must not keep
    // the tail of a longer file.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size() && file.flush();
}

bool UVaveTICView::ExportTICPlot(const QString& folder)
{
    return m_pChartView->grab().save(folder + "/TICPlot.jpg");
}
