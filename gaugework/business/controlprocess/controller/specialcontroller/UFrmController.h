#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>
#include <vector>

class UFrmControllerData;
class UMeasGraphResultGroup;
class UMeasResultGroup;
class URulerController;

// Re-creates one controller saved in a frame or result file: one ruler
// controller per saved ruler record, the results put back on the screen,
// and saved again in the same form.
class GAUGEWORK_EXPORT UFrmController : public UMeasStepController
{
public:
    // A ruler controller asks whether its parent is a frame controller.
    static constexpr int32_t s_nReqIsFrameParent = 26510;
    // The measurement manager answers the current study state type.
    static constexpr int32_t s_nMsgStudyStateType = 26336;
    static constexpr int32_t s_nMsgGraphResult = 5368;
    static constexpr int32_t s_nMsgShellDataWindow = 5369;
    // The root controller type whose graph group travels in eight items.
    static constexpr int32_t s_nStrainHistRootType = 2;
    // The root controller type of a menu-input controller.
    static constexpr int32_t s_nMenuInputRootType = 6;
    // A ruler record keeps at most this many output items.
    static constexpr int s_nMaxOutputItems = 255;

    // The int argument is not the group id: a frame controller always takes
    // a fresh one from the sequence generator.
    UFrmController(UObject* p_parent, int32_t n_unused, const UFrmControllerData& data);
    ~UFrmController() override;

    UFrmController(const UFrmController&) = delete;
    UFrmController& operator=(const UFrmController&) = delete;

    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    const char* GetControllerName() const override;
    bool IsNoRelativeRuler() override;
    bool HasFinishedRuler() override;
    bool IsVisibleMeas() override;

    void AddRulerController(URulerController* p_ruler_controller);
    // Null (after an assertion) for an index beyond the ruler records.
    URulerController* CreateRulerController(int n_index, UFrmControllerData& data);
    void SetShellDataWindowVisible(bool b_visible, int n_group_id);

    const std::vector<URulerController*>& GetRulerControllers() const { return m_vecRulerController; }
    int32_t GetRootControllerType() const { return m_nRootControllerType; }
    bool GetStrainFlag() const { return m_bStrain; }

    // The graph group in the one-item and eight-item forms of a frame
    // record, and back. Values are copied.
    static void GraphToOneItemGroup(const UMeasGraphResultGroup& graph, UMeasResultGroup& group);
    static void GraphToEightItemGroup(const UMeasGraphResultGroup& graph, UMeasResultGroup& group);
    static void EightItemGroupToGraph(const UMeasResultGroup& group, UMeasGraphResultGroup& graph);
    // Owner id, display flag, channel and group index, and the first value
    // and window type from the group's first item.
    static void OneItemGroupToGraph(const UMeasResultGroup& group, UMeasGraphResultGroup& graph);

protected:
    bool IsNeedBackupResultWhenLoad() override;

private:
    // The measurement manager's study state type; non-zero is a graph state.
    int32_t QueryStudyStateType();

    std::vector<URulerController*> m_vecRulerController;
    int32_t m_nRootControllerType = 0;
    bool m_bStrain = false;
};
