#pragma once

#include "GaugeworkExport.h"
#include "UMeasResultGroup.h"
#include "UMeasStepController.h"

#include <array>
#include <cstdint>
#include <vector>

class UKeenPFMeasParamData;

// The controller of one automatic pelvic-floor measurement (one phase, at
// rest or under strain, on one image). Several live at once: they show or
// hide their results and rulers on request (5501), drop the result
// categories the user switched off (5500), and recalculate when another
// pelvic-floor measurement finishes (5502).
class GAUGEWORK_EXPORT UKeenPFController : public UMeasStepController
{
public:
    static constexpr int32_t s_nMsgSwitches = 5500;
    static constexpr int32_t s_nMsgShowHide = 5501;
    static constexpr int32_t s_nMsgSiblingFinished = 5502;
    static constexpr int32_t s_nMsgResultsRecomputed = 5376;
    static constexpr int32_t s_nMsgResultGroup = 5421;
    static constexpr int32_t s_nMsgResultWindowsChanged = 5422;
    // To the measurement layer: show (wParam 1) or hide the ruler; the view
    // of a ruler (its image identifier).
    static constexpr int32_t s_nMsgShowRuler = 26219;
    static constexpr int32_t s_nMsgRulerView = 26175;
    // The pelvic-floor side, outside this system.
    static constexpr int32_t s_nPelvicFloorSideId = 2486;
    static constexpr int32_t s_nMsgMeasFinished = 26214;
    static constexpr int32_t s_nMsgLoaded = 26221;
    static constexpr int32_t s_nMeasManagerId = 2471;
    static constexpr int32_t s_nMsgIsBackApp = 26622;
    static constexpr int s_nCategoryCount = 8;

    UKeenPFController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                      int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                      CALCITEMMEASMETHOD e_method);
    ~UKeenPFController() override;

    void HandleSyncMessage(UMessage* p_msg) override;
    bool GetResult(std::vector<UMeasDBData>* p_result) override;
    using UMeasStepController::GetResult;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    void PrepareGroupData(UMeasResultGroup& group) override;
    bool NeedDispResult(int32_t n_item_id) override;
    bool IsRelativeImgActive() override;

    // The categories (bit i - 1 for switch i) an item belongs to.
    static int32_t CategoriesOf(int32_t n_item_id);
    bool HasSwitches() const { return m_bSwitchesReceived; }
    int32_t GetSwitchBits() const { return m_nSwitchBits; }
    const UGUID& GetImage() const { return m_image; }

protected:
    void OnMeasFinished(int16_t n_code) override;

private:
    bool NeedSaveResult(const UUnivMeasData& data) const override;

    bool IsRestOp() const;
    // Whether the preset shows (and saves) the item's categories.
    bool IsShownByPreset(int32_t n_item_id) const;
    void SetSwitches(const UKeenPFMeasParamData& switches);
    void ShowOrHide(UMessage& msg);

    bool m_bSwitchesReceived = false;
    std::array<bool, s_nCategoryCount> m_aSwitch{};
    int32_t m_nSwitchBits = 0;
    UMeasResultGroup m_savedGroup;
    std::vector<UUnivMeasData> m_vecFinished;
    UGUID m_image{0};
};
