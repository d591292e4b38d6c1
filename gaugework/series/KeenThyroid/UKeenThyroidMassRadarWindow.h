#pragma once

#include "GaugeworkExport.h"
#include "UKeenThyroidNodulAnalyseResult.h"
#include "UKeenThyroidRadarWidget.h"
#include "UMeasPresetPageTools.h"
#include "UWidget.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UButton;
class UKeenThyroidRadarCtrl;
class ULabel;

// The thyroid radar window on the image: the current nodule's TI-RADS
// points as a radar chart (a marker on each feature's axis, the polygon
// through them in the colour of the total) and a label with the TI-RADS
// level. Every position comes from the radar location table. The
// measurement layer makes it when the thyroid analysis is entered and
// destroys it when the analysis window closes; the nodule panel and the
// level panel drive it with messages.
class GAUGEWORK_EXPORT UKeenThyroidMassRadarWindow : public UWidget
{
public:
    static constexpr int s_nObjectId = 2491;
    // Synchronous messages the window takes.
    static constexpr int s_nMsgHideAndTell = 2;    // hide, then publish 5549
    static constexpr int s_nMsgUpdate = 4;         // lParam: a UKeenThyroidNodulAnalyseResult*
    static constexpr int s_nMsgVisibility = 5;     // wParam: 0 hides, other values show
    static constexpr int s_nMsgLevel = 6;          // wParam level 1-5 (others empty), lParam 0 ignores
    static constexpr int s_nMsgHide = 26269;
    static constexpr int s_nMsgHidden = 5549;
    static constexpr const char* s_szDisplayLevelKey = "IsDisplayKeenThyroidTR";

    // The features in the order of the marker positions.
    enum Feature
    {
        kShape = 0,
        kComposition = 1,
        kEchogenicFoci = 2,
        kEchogenicity = 3,
        kMargin = 4,
        kFeatureCount = 5,
    };
    struct Position
    {
        int16_t x = 0;
        int16_t y = 0;
    };

    // Runs when set; it makes the named widgets of the form inside the
    // window (and may set the window's size).
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    // On the system layer, at the place and size of the location table;
    // shows the current nodule's chart at once.
    UKeenThyroidMassRadarWindow();
    ~UKeenThyroidMassRadarWindow() override;

    const char* GetClassName() const override { return "UKeenThyroidMassRadarWindow"; }
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleSyncMessage(UMessage* p_msg) override;

    // Replaces the markers and the polygon with those of the result, and
    // sets the level label; b_from_alg: the result is fresh from the
    // analysis algorithm alone.
    void UpdateChart(const UKeenThyroidNodulAnalyseResult& result, bool b_from_alg);
    // The chart of the current nodule, read again (the layer's update).
    void UpdateFromCurrentResult();

    // The TI-RADS level text of a point total ("TR1" to "TR5"); empty for a
    // negative total.
    static std::string LevelTextOfTotal(int n_total);
    // The text of a level 1 to 5; empty for any other.
    static std::string LevelText(int n_level);
    // The TI-RADS points of each feature of the result; -1 for an unset one.
    static std::array<int, kFeatureCount> PointsOf(const UKeenThyroidNodulAnalyseResult& result);

    UWidget* GetBgWidget() const { return m_pBgWidget; }
    UButton* GetRadarShow() const { return m_pRadarShow; }
    ULabel* GetLevelLabel() const { return m_pLabelAss; }
    ULabel* GetAxisLabel(Feature e_feature) const { return m_apAxisLabels[e_feature]; }
    UKeenThyroidRadarWidget* GetRadarWidget() const { return m_pRadarWidget; }
    const std::vector<UKeenThyroidRadarCtrl*>& GetMarkers() const { return m_vecMarkers; }
    const std::array<Position, kFeatureCount>& GetMarkerPositions() const { return m_aMarkerPositions; }
    Position GetWindowPosition() const { return m_WindowPosition; }

private:
    void TakeFormMembers();
    void ClearChart();
    void ShowLevelText(const std::string& str_text);

    UWidget* m_pBgWidget = nullptr;
    UButton* m_pRadarShow = nullptr;
    ULabel* m_pLabelAss = nullptr;
    std::array<ULabel*, kFeatureCount> m_apAxisLabels{};
    UKeenThyroidRadarWidget* m_pRadarWidget = nullptr; // child
    std::vector<UKeenThyroidRadarCtrl*> m_vecMarkers;   // children
    std::array<Position, kFeatureCount> m_aMarkerPositions{};
    Position m_WindowPosition;
};
