#include "UKeenThyroidMassRadarWindow.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UEnvironmentConfig.h"
#include "UFormBuildTools.h"
#include "UKeenThyroidDataHandler.h"
#include "UKeenThyroidRadarCtrl.h"
#include "UKeenThyroidRadarLoc.h"
#include "ULabel.h"
#include "UMessage.h"
#include "UString.h"
#include "USysLayer.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kMailQueue = 4;
constexpr int kRadarX = 12;
constexpr int kRadarY = 51;
constexpr int kRadarWidth = 228;
constexpr int kRadarHeight = 216;
constexpr int kMarkerCentre = 10;
constexpr const char* kLevelFont = "Label";
constexpr const char* kRadarBackground = "Dialog_KeenThyroid_Radar_Background";

using W = UKeenThyroidMassRadarWindow;

// The location keys of each feature's marker, in the order of the
// window's features.
constexpr const char* kPrefixes[W::kFeatureCount] = {
    "KEENTHYROID_SHAPE_SCORES", "KEENTHYROID_COMPOSITION_SCORES", "KEENTHYROID_ECHOGENICFOCI_SCORES",
    "KEENTHYROID_ECHOGENICITY_SCORES", "KEENTHYROID_MARGIN_SCORES"};
// The form's names of the axis labels and their captions.
constexpr const char* kAxisNames[W::kFeatureCount] = {"labelshape", "labelComposition", "labelEchogenicfoci",
                                                      "labelEchogenicity", "labelMargin"};
constexpr const char* kAxisCaptions[W::kFeatureCount] = {"Shape", "Composition", "Echogenic Foci", "Echogenicity",
                                                         "Margin"};
// The level texts by point total 0 to 14.
constexpr const char* kLevelTexts[15] = {"TR1", "TR1", "TR2", "TR3", "TR4", "TR4", "TR4", "TR5",
                                         "TR5", "TR5", "TR5", "TR5", "TR5", "TR5", "TR5"};

int Loc(const char* sz_key) { return UKeenThyroidRadarLoc::GetInstance()->GetValue(sz_key); }

const char* Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

int LevelOfTotal(int n_total)
{
    if (n_total < 0)
        return -1;
    if (n_total <= 1)
        return 1;
    if (n_total <= 3)
        return n_total;
    if (n_total <= 6)
        return 4;
    return 5;
}
} // namespace

UMeasPresetPageTools::ViewCreator UKeenThyroidMassRadarWindow::m_pViewCreator = nullptr;

UKeenThyroidMassRadarWindow::UKeenThyroidMassRadarWindow()
    : UWidget(RudevUrudev::GetSysLayer(), s_nObjectId, static_cast<short>(Loc("KEENTHYROID_IMAGE_LIST_POSI_X")),
              static_cast<short>(Loc("KEENTHYROID_IMAGE_LIST_POSI_Y")),
              static_cast<short>(Loc("KEENTHYROID_IMAGE_LIST_WIDTH")),
              static_cast<short>(Loc("KEENTHYROID_IMAGE_LIST_HEIGHT")))
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UKeenThyroidMassRadarWindow");
    TakeFormMembers();
    m_WindowPosition.x = static_cast<int16_t>(Loc("KEENTHYROID_IMAGE_LIST_POSI_X"));
    m_WindowPosition.y = static_cast<int16_t>(Loc("KEENTHYROID_IMAGE_LIST_POSI_Y"));
    CreateChildMailQueue(kMailQueue);
    if (m_pRadarShow != nullptr)
    {
        m_pRadarShow->AddIconByPos(kRadarBackground, 0, 0, 0, STATE_MAX);
        m_pRadarShow->SetTransparent(true);
        m_pRadarShow->SetForcePaintBackGround(false);
    }
    UpdateFromCurrentResult();
}

UKeenThyroidMassRadarWindow::~UKeenThyroidMassRadarWindow() = default;

void UKeenThyroidMassRadarWindow::TakeFormMembers()
{
    using T = UFormBuildTools;
    m_pBgWidget = T::As<UWidget>(T::FindNamed(this, "BgWidget"), "BgWidget");
    m_pRadarShow = T::As<UButton>(T::FindNamed(this, "radarshow"), "radarshow");
    m_pLabelAss = T::As<ULabel>(T::FindNamed(this, "labelAss"), "labelAss");
    for (int i = 0; i < kFeatureCount; ++i)
    {
        m_apAxisLabels[i] = T::As<ULabel>(T::FindNamed(this, kAxisNames[i]), kAxisNames[i]);
        if (m_apAxisLabels[i] != nullptr)
            m_apAxisLabels[i]->SetCaption(Tr(kAxisCaptions[i]));
    }
}

std::string UKeenThyroidMassRadarWindow::LevelTextOfTotal(int n_total)
{
    if (n_total < 0)
        return "";
    return kLevelTexts[n_total < 15 ? n_total : 14];
}

std::string UKeenThyroidMassRadarWindow::LevelText(int n_level)
{
    constexpr int kTotalOfLevel[6] = {-1, 0, 2, 3, 4, 7};
    return n_level >= 1 && n_level <= 5 ? kLevelTexts[kTotalOfLevel[n_level]] : "";
}

std::array<int, W::kFeatureCount> UKeenThyroidMassRadarWindow::PointsOf(const UKeenThyroidNodulAnalyseResult& result)
{
    UKeenThyroidDataHandler* p_handler = UKeenThyroidDataHandler::GetInstance();
    std::array<int, kFeatureCount> a_points;
    a_points.fill(-1);
    p_handler->GetFeatureScores(THYROID_ANAYLSIS_SHAPE, result.eShape, a_points[kShape]);
    p_handler->GetFeatureScores(THYROID_ANAYLSIS_COMPOSITION, result.eComposition, a_points[kComposition]);
    p_handler->GetFeatureScores(THYROID_ANAYLSIS_ECHOGENICITY, result.eEchogenicity, a_points[kEchogenicity]);
    p_handler->GetFeatureScores(THYROID_ANAYLSIS_MARGIN, result.eMargin, a_points[kMargin]);
    // The foci's marker stands for the last focus of the list.
    if (!result.vecEchogenicFoci.empty())
        p_handler->GetFeatureScores(THYROID_ANAYLSIS_ECHOGENIC_FOCI, result.vecEchogenicFoci.back(),
                                    a_points[kEchogenicFoci]);
    return a_points;
}

void UKeenThyroidMassRadarWindow::ClearChart()
{
    for (UKeenThyroidRadarCtrl* p_marker : m_vecMarkers)
        delete p_marker;
    m_vecMarkers.clear();
    delete m_pRadarWidget;
    m_pRadarWidget = nullptr;
}

void UKeenThyroidMassRadarWindow::ShowLevelText(const std::string& str_text)
{
    if (m_pLabelAss == nullptr)
        return;
    if (!str_text.empty())
        m_pLabelAss->SetTextFont(kLevelFont);
    m_pLabelAss->SetCaption(str_text.c_str());
}

void UKeenThyroidMassRadarWindow::UpdateChart(const UKeenThyroidNodulAnalyseResult& result, bool b_from_alg)
{
    const std::array<int, kFeatureCount> a_points = PointsOf(result);
    for (int i = 0; i < kFeatureCount; ++i)
    {
        Position& pos = m_aMarkerPositions[i];
        pos = Position();
        if (a_points[i] < 0)
            continue;
        pos.x = static_cast<int16_t>(Loc(UKeenThyroidRadarLoc::FeatureKey(kPrefixes[i], a_points[i], "_POSITION_X")
                                             .c_str()));
        pos.y = static_cast<int16_t>(Loc(UKeenThyroidRadarLoc::FeatureKey(kPrefixes[i], a_points[i], "_POSITION_Y")
                                             .c_str()));
    }
    ClearChart();

    const int n_total = UKeenThyroidDataHandler::GetInstance()->GetTotalScore(result);
    if (n_total >= 0)
    {
        for (Feature e_feature : {kShape, kComposition, kMargin, kEchogenicity, kEchogenicFoci})
        {
            const Position& pos = m_aMarkerPositions[e_feature];
            auto* p_marker = new UKeenThyroidRadarCtrl(this, 0, pos.x - m_WindowPosition.x, pos.y - m_WindowPosition.y);
            m_vecMarkers.push_back(p_marker);
            // A marker whose place the table does not give stays hidden.
            if (pos.x != 0 && pos.y != 0)
            {
                p_marker->SetVisible(true);
                p_marker->Show();
            }
            else
            {
                p_marker->SetVisible(false);
            }
        }
        std::array<UKeenThyroidRadarWidget::Vertex, UKeenThyroidRadarWidget::kFeatureCount> a_vertices;
        const auto vertex = [this](Feature e_feature) {
            const Position& pos = m_aMarkerPositions[e_feature];
            return UKeenThyroidRadarWidget::Vertex{pos.x + kMarkerCentre, pos.y + kMarkerCentre};
        };
        a_vertices[UKeenThyroidRadarWidget::kComposition] = vertex(kComposition);
        a_vertices[UKeenThyroidRadarWidget::kEchogenicity] = vertex(kEchogenicity);
        a_vertices[UKeenThyroidRadarWidget::kShape] = vertex(kShape);
        a_vertices[UKeenThyroidRadarWidget::kMargin] = vertex(kMargin);
        a_vertices[UKeenThyroidRadarWidget::kEchogenicFoci] = vertex(kEchogenicFoci);
        m_pRadarWidget =
            new UKeenThyroidRadarWidget(this, -1, kRadarX, kRadarY, kRadarWidth, kRadarHeight, a_vertices, n_total);
        m_pRadarWidget->SetTransparent(true);
        m_pRadarWidget->SetVisible(true);
        m_pRadarWidget->Show();
        m_pRadarWidget->InvalidateRegion(nullptr);
    }

    const char* sz_display = UEnvironmentConfig::GetInstance()->GetLocation(s_szDisplayLevelKey, true);
    if (b_from_alg && sz_display != nullptr)
    {
        const int n_display = std::atoi(sz_display);
        if (n_display == 0)
            return;
        if (n_display == 1)
        {
            ShowLevelText(LevelTextOfTotal(n_total));
            return;
        }
    }
    const int n_level = LevelOfTotal(n_total);
    if (result.nCategory == -1)
        return;
    if (result.nCategory == n_level)
        ShowLevelText(LevelTextOfTotal(n_total));
    else
        ShowLevelText(LevelText(result.nCategory));
}

void UKeenThyroidMassRadarWindow::UpdateFromCurrentResult()
{
    UKeenThyroidNodulAnalyseResult result;
    bool b_from_alg = false;
    UKeenThyroidDataHandler::GetInstance()->GetAnalysisResult(result, b_from_alg);
    UpdateChart(result, b_from_alg);
}

void UKeenThyroidMassRadarWindow::HandleChildMessage(UChildMessage* p_mail)
{
    if (OnHandlerChildMsg(p_mail))
        return;
    UWidget::HandleChildMessage(p_mail);
}

void UKeenThyroidMassRadarWindow::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgHideAndTell:
        Hide();
        PublishMessage(s_nMsgHidden, 0, 0);
        return;
    case s_nMsgUpdate:
        if (const auto* p_result =
                reinterpret_cast<const UKeenThyroidNodulAnalyseResult*>(static_cast<intptr_t>(p_msg->LParam)))
            UpdateChart(*p_result, false);
        return;
    case s_nMsgVisibility:
        if (p_msg->WParam != 0)
        {
            SetVisible(true);
            Show();
        }
        else
        {
            Hide();
        }
        return;
    case s_nMsgLevel:
        if (p_msg->LParam != 0)
            ShowLevelText(LevelText(p_msg->WParam));
        return;
    case s_nMsgHide:
        Hide();
        return;
    default:
        return;
    }
}
