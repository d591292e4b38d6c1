#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>
#include <memory>

// The controller of the automatic ejection fraction that the image side
// computes (biplane volumes of the four- and two-chamber views). Its study
// marks a restart and may park the controller's database strategy here,
// after which the controller saves nothing.
class GAUGEWORK_EXPORT UAutoEFController : public UMeasStepController
{
public:
    // Child requests of the auto-EF ruler.
    static constexpr int32_t s_nReqResetOrAskResult = 26615;
    static constexpr int32_t s_nReqIsAutoEF = 26616;
    static constexpr int32_t s_nReqIsCine = 26617;
    static constexpr int32_t s_nReqIsFromFile = 26618;
    // To the measurement layer: the identifiers of the two B-mode views
    // (lParam: an array of two UGUID the layer fills).
    static constexpr int32_t s_nMsgBViews = 26174;
    // To the measurement manager: stop the running auto EF.
    static constexpr int32_t s_nMeasManagerId = 2471;
    static constexpr int32_t s_nMsgStopAutoEF = 26204;
    // Sent when a changed result of a finished controller was recomputed.
    static constexpr int32_t s_nMsgResultsRecomputed = 5376;
    static constexpr int32_t s_nPointRuler = 130;

    UAutoEFController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                      int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                      CALCITEMMEASMETHOD e_method);
    ~UAutoEFController() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    const char* GetControllerName() const override;
    void DeleteStartedRuler() override;
    bool UpdateCalcResult() override;
    bool DataChange(const UUnivMeasData& data, bool b_sequence_only) override;

    void SetRestart(bool b_restart) { m_bRestart = b_restart; }
    bool IsRestart() const { return m_bRestart; }
    // Moves the save strategy into the parking field; the controller then
    // saves nothing. A second call keeps what was parked first.
    void ParkSaveStrategy();
    UDataStrategyBase* GetParkedStrategy() const { return m_pParkedStrategy.get(); }

    bool IsResultReceived() const { return m_bResultReceived; }
    // Whether the calculation item is computed from this controller's own
    // data only: the item of the view the image side shows.
    bool CalcUseSelfDataOnly(UCalcItemDefEx* p_calc_item) override;

protected:
    bool IsNeedSetResultFromRuler(const UMeasControllerResult& result) override;

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;

    bool m_bCine = false;
    bool m_bFromFile = false;
    bool m_bResultReceived = false;
    bool m_bRestart = false;
    std::unique_ptr<UDataStrategyBase> m_pParkedStrategy;
};
