#pragma once

// The trend graph of the automatic VTI measurement: three trend plots of
// the stored results, CO on top, SV in the middle and VTI at the bottom,
// one point per stored measurement, with the heart rate and the date and
// time of each measurement under the plots and a colour legend below;
// "No Data!" while nothing is stored. The values come from the exam's
// store, or, in a back application, with the VTI cine file open or in the
// Vistelle state, from the VTI graph data the host set. It reloads when a
// VTI result was saved. At most one widget exists; KeenVTIGraphWidgetSlot
// holds it.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"
#include "UMeasPresetRecords.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class UMeasKeenVTIGraph;
class UPainter;

class GAUGEWORK_EXPORT UMeasKeenVTIGraphWidget : public UColorChangableWidget
{
public:
    static constexpr int s_nGraphs = 3;
    // The plots, top to bottom.
    static constexpr int s_nCO = 0;
    static constexpr int s_nSV = 1;
    static constexpr int s_nVTI = 2;
    static constexpr unsigned s_aColours[s_nGraphs] = {0xF4AB7A, 0xD773EF, 0x56A9F4};
    static constexpr short s_nX = 260;
    static constexpr short s_nY = 110;
    static constexpr short s_nWidth = 420;
    static constexpr short s_nHeight = 360;
    static constexpr int s_nMsgReload = 5426;
    static constexpr int s_nMsgTaken1 = 5427;
    static constexpr int s_nMsgTaken2 = 5428;
    static constexpr const char* s_szNoData = "No Data!";

    explicit UMeasKeenVTIGraphWidget(UObject* p_parent);
    UMeasKeenVTIGraphWidget(const UMeasKeenVTIGraphWidget&) = delete;
    UMeasKeenVTIGraphWidget& operator=(const UMeasKeenVTIGraphWidget&) = delete;
    ~UMeasKeenVTIGraphWidget() override;

    void HandleSyncMessage(UMessage* p_msg) override;
    void Paint(UPainter* p_painter) override;

    // Refills the widget's lists and its plots' values.
    static void LoadTrendData(UMeasKeenVTIGraphWidget* p_widget);
    // The measurement layer's reload.
    void Refresh() { LoadTrendData(this); }
    // True when any CO, SV or VTI value is greater than -1.
    bool HasTrendData() const;
    bool IsKeenVTI() const { return HasTrendData(); }
    void FillFromGraphData(const std::vector<UVTIGraphData>& vec_list);

    UMeasKeenVTIGraph* GetGraph(int n_index) const;
    // The values of a plot (s_nCO, s_nSV, s_nVTI).
    const std::vector<float>& GetValues(int n_index) const;
    const std::vector<std::string>& GetHeartRateTexts() const { return m_vecHRTexts; }
    const std::vector<std::string>& GetDateTimeTexts() const { return m_vecDateTimeTexts; }

    // Texts under the point columns, centred on them.
    static void DrawLabelRow(UPainter* p_painter, int y, const std::vector<std::string>& vec_texts);
    // A legend dot at screen coordinates.
    void DrawLegendDot(UPainter* p_painter, int x, int y, unsigned n_colour);

private:
    void ClearLists();
    void GiveValuesToGraphs();
    void AppendHeartRate(bool b_found, float f_rate);
    void AppendDateTime(int32_t n_date, int32_t n_time);

    std::array<std::unique_ptr<std::vector<float>>, s_nGraphs> m_apValues;
    std::vector<std::string> m_vecHRTexts;
    std::vector<std::string> m_vecDateTimeTexts;
    std::array<UMeasKeenVTIGraph*, s_nGraphs> m_apGraphs{};
};

// The address of the process-wide pointer to the one widget; the pointer
// is null while there is none.
GAUGEWORK_EXPORT UMeasKeenVTIGraphWidget** KeenVTIGraphWidgetSlot();
