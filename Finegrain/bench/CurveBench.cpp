// One zoom step of the curve chart view with eight vessel lines, each a raw
// and three fitted curves of 2,000 samples (the series rebuilt for the new
// window, the marks re-placed), against replacing the same points in bare
// spline series of a plain chart. The goal: at most 1.5 times the bare
// chart's time (ratio 1/1.5).

#include "OffscreenQtApplication.h"
#include "PairedBench.h"
#include "UMeasAurelMSCQACurveSrcData.h"
#include "USRVaveChart.h"
#include "USRVaveChartView.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QSplineSeries>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kCurveSamples = 2000;
constexpr int kFittedCurves = 3;

// A line's profile: Gaussian vessels over a slow baseline, and the fitted
// Gaussians on their own.
UMeasAurelMSCQACurveSrcData* LineData(int roi)
{
    auto* data = new UMeasAurelMSCQACurveSrcData;
    data->m_nChannel = roi;
    data->m_vecProfile.resize(kCurveSamples);
    data->m_vecFitCurves.assign(kFittedCurves, std::vector<float>(kCurveSamples));
    for (int i = 0; i < kCurveSamples; ++i) {
        float raw = 0.05f * float(std::sin(i * 0.01 + roi));
        for (int k = 0; k < kFittedCurves; ++k) {
            const double centre = 300.0 + 600.0 * k + 20.0 * roi, width = 30.0 + 10.0 * k;
            const float g = float(std::exp(-0.5 * std::pow((i - centre) / width, 2.0)));
            data->m_vecFitCurves[std::size_t(k)][std::size_t(i)] = g;
            raw += g;
        }
        data->m_vecProfile[std::size_t(i)] = raw;
    }
    data->m_nMaxCurve = 0;
    data->m_nMaxIndex = 300 + 20 * roi;
    data->m_nMinCurve = 2;
    data->m_nMinIndex = 1900;
    data->m_nSampleCount = kCurveSamples;
    data->m_bValid = true;
    return data;
}

std::int64_t PointsShown(QtCharts::QChart* chart)
{
    std::int64_t n = 0;
    for (QtCharts::QAbstractSeries* s : chart->series())
        if (auto* spline = qobject_cast<QtCharts::QSplineSeries*>(s))
            n += spline->count();
    return n;
}

void ZoomStep(benchmark::State& state)
{
    OffscreenQtApplication("CurveBench");
    USRVaveChartView view;
    view.resize(1000, 400);
    view.show();
    QApplication::processEvents();
    for (int roi = 0; roi < kSRVaveRoiCount; ++roi)
        view.UpdateCurveData(LineData(roi), true);

    // The points each series holds at levels 1 and 2, for the peer.
    std::vector<std::vector<QVector<QPointF>>> windows(2);
    for (int level = 0; level < 2; ++level) {
        if (level == 1)
            view.slotXScalePlus();
        for (QtCharts::QAbstractSeries* s : view.GetChart()->series())
            windows[std::size_t(level)].push_back(qobject_cast<QtCharts::QSplineSeries*>(s)->pointsVector());
    }
    view.slotXScaleMinus();

    QtCharts::QChartView plainView;
    auto* plain = new QtCharts::QChart;
    plainView.setChart(plain);
    plainView.resize(1000, 400);
    plainView.show();
    std::vector<QtCharts::QSplineSeries*> bare;
    for (const QVector<QPointF>& points : windows[0]) {
        auto* series = new QtCharts::QSplineSeries;
        series->replace(points);
        plain->addSeries(series);
        bare.push_back(series);
    }
    plain->createDefaultAxes();
    QApplication::processEvents();

    bool zoomedIn = false;
    const auto ours = [&] {
        zoomedIn ? view.slotXScaleMinus() : view.slotXScalePlus();
        zoomedIn = !zoomedIn;
        // The removed series' items go the way the event loop takes them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return PointsShown(view.GetChart());
    };
    bool peerIn = false;
    const auto peer = [&] {
        peerIn = !peerIn;
        const std::vector<QVector<QPointF>>& window = windows[peerIn ? 1 : 0];
        for (std::size_t i = 0; i < bare.size(); ++i)
            bare[i]->replace(window[i]);
        return PointsShown(plain);
    };
    paired_bench::Compare(state, "chartView", ours, "plainSeries", peer, 1.0 / 1.5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BENCHMARK(ZoomStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
