#pragma once

#include "ZuzudadoDOParamImgType.h"

#include <QFrame>
#include <QMap>
#include <QVector>

class QPushButton;
class QStackedWidget;

namespace QtCharts
{
class QChartView;
} // namespace QtCharts

// The charts area of the follow-up window: the time-intensity curve chart
// (type 19) and one chart per charted parameter, on pages of four (two by
// two) or of one, in the comparison's order (the curve chart first, then
// the parameter order). Buttons turn the pages and switch the layout; the
// active chart is outlined and its page shown; region requests go to it.
class UVaveFUChartsView : public QFrame
{
    Q_OBJECT
public:
    explicit UVaveFUChartsView(QWidget* parent);
    ~UVaveFUChartsView() override;

    // Outlines the active controller's chart, tells the property panel and
    // turns to the chart's page.
    void ShowActiveChart();
    // Lays the charts out on pages anew; `recreate` makes every chart anew
    // from the manager first.
    void RebuildPages(bool recreate);
    // The time-intensity curve switches: either on shows the curve chart,
    // both off removes it with its controller.
    void SetTicFitShown(bool curve, bool fittedCurve);

    int GetPageCount() const { return m_nPageCount; }
    int GetChartsPerPage() const { return m_nChartsPerPage; }
    int GetCurrentPage() const;
    const QVector<QWidget*>& GetPages() const { return m_Pages; }
    const QMap<int, QtCharts::QChartView*>& GetCharts() const { return m_Charts; }
    QPushButton* GetNextPageButton() const { return m_pNextButton; }
    QPushButton* GetPreviousPageButton() const { return m_pPreviousButton; }
    QPushButton* GetLayoutSwitch() const { return m_pSwitchButton; }
    bool IsTicShown() const { return m_bTicShown; }
    bool IsFitShown() const { return m_bFitShown; }

signals:
    void sigUpdateActivedController();

public slots:
    void slotAddCommonChartView(ZuzudadoDOParamImgType type);
    void slotDelCommonChartView(ZuzudadoDOParamImgType type);
    void slotChangeRoiShowState(int roi, bool show);
    void slotUpdateChartsView();
    void slotPageChange();
    void slotSwitchClicked();
    void slotOnChartViewClicked(ZuzudadoDOParamImgType type);
    void slotChangeChartsViewOrder();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A chart widget of the type (the curve chart for 19), connected and
    // stored; the curve chart gets the view's switches.
    QtCharts::QChartView* AddChart(int type, bool giveSwitches);
    void RemoveChart(int type);
    void SetSwitchImage(const char* image);

    QPushButton* m_pNextButton = nullptr;
    QPushButton* m_pPreviousButton = nullptr;
    QPushButton* m_pSwitchButton = nullptr;
    QStackedWidget* m_pPages = nullptr;
    QVector<QWidget*> m_Pages;
    QMap<int, QtCharts::QChartView*> m_Charts;
    int m_nPageCount = 0;
    int m_nChartsPerPage = 4;
    bool m_bTicShown = false;
    bool m_bFitShown = false;
    QString m_strImageFolder;
};
