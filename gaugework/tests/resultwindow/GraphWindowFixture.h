#pragma once

// The graph result window tests: the result window tests' world with an
// image side that also answers the elastography colour bar, the shear-wave
// scale and unit and the strain quality map; a preset service (2478) that
// answers stored positions and counts preset saves; a measurement layer
// (2469) that knows the image of some rulers; and records built the way
// the controllers publish them.

#include "MeasRecorder.h"
#include "ScopedLayoutKeys.h"
#include "ResultWindowFixture.h"

#include "UGUID.h"
#include "UGraphResultWindow.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasPresetRecords.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace graph_window_test
{
class ElastoImgInterface : public result_window_test::DualModeImgInterface
{
public:
    bool bHasBar = false;
    int nRows = 0;
    int nLevels = 0;
    std::vector<uint32_t> vecTable;
    int nImageSWEIType = 0;
    float fScaleMin = 0.0f;
    float fScaleMax = 0.0f;
    bool bQualityMap = false;

    bool GetElastoImgParaForColorBar(UGUID, int& n_rows, int& n_levels, uint32_t*& p_table) override
    {
        if (!bHasBar)
            return false;
        n_rows = nRows;
        n_levels = nLevels;
        p_table = vecTable.empty() ? nullptr : vecTable.data();
        return true;
    }
    int GetSWEIElasType(UGUID) override { return nImageSWEIType; }
    using meas_test::FakeMeasImgInterface::GetSWEIElasType;
    void GetSWElastoScale(UGUID, float& f_min, float& f_max) override
    {
        f_min = fScaleMin;
        f_max = fScaleMax;
    }
    bool HasSTEQualityMapImage() override { return bQualityMap; }
};

// The preset service's two messages the graph windows send.
class PresetService : public UObject
{
public:
    PresetService() : UObject(nullptr, 2478) {}
    std::map<int32_t, std::pair<int32_t, int32_t>> mapPositions;
    std::vector<int32_t> vecAsked;
    int nSaves = 0;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26360)
            ++nSaves;
        if (p_msg->Message != 26402 || p_msg->LParam == 0)
            return;
        auto* p_pos = reinterpret_cast<UResultWindowPos*>(p_msg->LParam);
        vecAsked.push_back(p_pos->ImageMode);
        auto it = mapPositions.find(p_pos->ImageMode);
        p_pos->Left = it != mapPositions.end() ? it->second.first : 1004;
        p_pos->Top = it != mapPositions.end() ? it->second.second : 532;
    }
};

// The measurement layer's answer to the image of a ruler.
class RulerLayer : public UObject
{
public:
    RulerLayer() : UObject(nullptr, 2469) {}
    std::map<int, UGUID> mapImages;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message != 26175)
            return;
        auto it = mapImages.find(p_msg->WParam);
        p_msg->Result = it != mapImages.end() ? reinterpret_cast<long long>(&it->second) : 0;
    }
};

inline UIntArrMeasValue* IntCurve(const std::vector<int32_t>& values)
{
    return new UIntArrMeasValue(values.data(), static_cast<int>(values.size()));
}

inline UFloatArrMeasValue* Floats(const std::vector<float>& values)
{
    return new UFloatArrMeasValue(values.data(), static_cast<int>(values.size()));
}

// A record of the kind for the owner and window index with a main curve.
inline std::unique_ptr<UMeasGraphResultGroup> Record(int n_owner, int n_kind, int n_window,
                                                     const std::vector<int32_t>& curve = {1, 2, 3})
{
    auto p_group = std::make_unique<UMeasGraphResultGroup>();
    p_group->m_nGroupId = n_owner;
    p_group->m_nResultWndType = n_kind;
    p_group->m_nChannel = static_cast<int16_t>(n_window);
    if (!curve.empty())
    {
        p_group->m_pFirstValue = IntCurve(curve);
        p_group->m_bFirstValueValid = true;
    }
    return p_group;
}

class GraphWindowTest : public result_window_test::ResultWindowTest
{
protected:
    void SetUp() override
    {
        result_window_test::ResultWindowTest::SetUp();
        // The fonts of the labels, check boxes and scale labels.
        for (const char* sz_group : {"Label", "MapBarLabel", "CheckBox", "Button"})
            UUIFontGroup::Instance()->AddGroup(sz_group, ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        m_pElasto = new ElastoImgInterface();
        // The result window tests' interface goes with the replacement.
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pElasto);
        m_pImg = nullptr;
        m_Layout.Set("IMAGE_AREA_POSI_X", "300");
        m_Layout.Set("IMAGE_AREA_WIDTH", "1000");
        m_pWindow = std::make_unique<UGraphResultWindow>(m_pScreen->GetSysLayer());
    }
    void TearDown() override
    {
        m_pWindow.reset();
        result_window_test::ResultWindowTest::TearDown();
    }
    UGraphResultWindow* Window() { return m_pWindow.get(); }
    // Publishes the record as a controller does; the record is the
    // sender's and goes after the message.
    static void Publish(std::unique_ptr<UMeasGraphResultGroup> p_group)
    {
        UObject sender(nullptr, 0);
        sender.PublishMessage(5368, 0, reinterpret_cast<long long>(p_group.get()));
        p_group->m_nGroupId = -77;
    }
    static void PublishShell(int n_owner, bool b_show)
    {
        UObject sender(nullptr, 0);
        int n_id = n_owner;
        sender.PublishMessage(5369, static_cast<short>(b_show ? 1 : 0), reinterpret_cast<long long>(&n_id));
    }

    ScopedLayoutKeys m_Layout;
    ElastoImgInterface* m_pElasto = nullptr;
    PresetService m_Presets;
    RulerLayer m_Layer;
    std::unique_ptr<UGraphResultWindow> m_pWindow;
};
} // namespace graph_window_test
