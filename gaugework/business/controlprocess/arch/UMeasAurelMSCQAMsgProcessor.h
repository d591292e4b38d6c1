#pragma once

// Runs the vessel quality analysis (QA) of the super-resolution contrast
// program inside the measurement package (framework object 2496, a child of
// the measurement manager, which makes it on 26685 and deletes it on
// 26686). While the function runs it starts the QA items on the QA panel's
// demand, makes manual distances from ranges picked in the QA charts,
// copies, deletes and hides QA measurements, hands out and takes back the
// QA channels, keeps its function keys in step with the measurements that
// exist, keeps its switches and the raw-curve smoothing level (stored with
// a frame through a QA controller) and exports the QA results to a CSV
// file. Main task only.

#include "GaugeworkExport.h"
#include "UMeasAdvanceFuncMsgProcessor.h"
#include "UMeasAurelMSCQAExportRecord.h"
#include "UPoint.h"

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class UMeasAurelMSCQAController;
class UMeasAurelMSCQAImgInterface;
class UMeasControlBaseElement;
struct UMeasAurelMSCQAChanRequest;
struct UMeasAurelMSCQAExtraFrameData;

class GAUGEWORK_EXPORT UMeasAurelMSCQAMsgProcessor : public UMeasAdvanceFuncMsgProcessor
{
public:
    static constexpr int s_nObjectId = 2496;

    explicit UMeasAurelMSCQAMsgProcessor(UObject* p_parent);
    ~UMeasAurelMSCQAMsgProcessor() override;

    UMeasAurelMSCQAMsgProcessor(const UMeasAurelMSCQAMsgProcessor&) = delete;
    UMeasAurelMSCQAMsgProcessor& operator=(const UMeasAurelMSCQAMsgProcessor&) = delete;

    // Registers the processor's creation with the measurement manager and
    // the QA controller's with the controller generator; the program's
    // measurement start-up calls it once.
    static void RegisterCreators();
    // The manager's creation function.
    static UObject* Create(UObject* p_parent);

    // The screen's cursor position, where a copy is placed. The screen
    // belongs to the GUI library, which this one does not link: the program
    // installs the function; without one the copy goes to (0, 0). Answers
    // the function it replaces.
    using CursorPosFn = UPoint (*)();
    static CursorPosFn RegisterCursorPosFn(CursorPosFn fn_cursor);

    // The process-wide raw-curve smoothing level (1 to 5).
    static int GetSmoothLevel();

    void HandleSyncMessage(UMessage* p_msg) override;
    // "aurel_msc_qa", the function's name in the log.
    const char* GetFuncName() const override;

    // --- operations -------------------------------------------------------------
    void DoMeas(int32_t n_channel, const std::vector<float>* p_data);
    void AddManualDistance(int32_t n_value);
    void CopyMeas();
    bool CopyOneMeas(UMeasAurelMSCQAController* p_controller, const UPoint& pos, bool b_notify);
    void DeleteCurMeas();
    void DeleteAllMeas();
    // record: item id, group id, QA channel.
    void DeleteMeasGroup(const int* p_record, bool b_include_own_group);
    void RenotifyAutoDistResults();
    UMeasAurelMSCQAController* GetCurQAController();
    bool CheckQAImage(const UGUID& image);
    void SetResultWindowVisible(bool b_visible);
    void SetSwitchKeysEnabled(bool b_on, bool b_drop_manual);
    void UpdateKeyStates();
    bool MapRulerName(std::string& str_name);
    void OnFrameSaving();
    void OnFrameRestored();
    // True when the file holds every finished result (sub-function 12
    // answers it as 1).
    bool ExportQAResult(std::string str_folder);
    void HandleChanRequest(UMeasAurelMSCQAChanRequest& request);

    // --- state, for the tests and the frame record -------------------------------
    bool IsResetLayout() const { return m_bResetLayout; }
    bool GetFirstSwitch() const { return m_bFirstSwitch; }
    bool GetSecondSwitch() const { return m_bSecondSwitch; }
    bool IsMeasHidden() const { return m_bMeasHidden; }
    bool IsSwitchKeysEnabled() const { return m_bSwitchKeysEnabled; }
    const UMeasAurelMSCQAExtraFrameData* GetExtraFrameData() const { return m_pExtraFrameData; }
    const std::unordered_map<int32_t, UStepController*>& GetChanCtrlMap() const { return m_mapChanCtrl; }
    const std::set<UMeasAurelMSCQAExportRecord*>& GetManualDistRecords() const { return m_setManualDistRecords; }
    UMeasControlBaseElement* GetCtrlParent() const { return m_pCtrlParent; }

    // --- export, one block per QA item -------------------------------------------
    using RecordSet = std::set<UMeasAurelMSCQAExportRecord*>;
    struct ExportResults
    {
        std::unordered_map<int32_t, RecordSet> mapControllerResults;
        // Borrowed from the processor.
        std::unordered_map<int32_t, RecordSet> mapManualDists;
        ExportResults() = default;
        ExportResults(const ExportResults&) = delete;
        ExportResults& operator=(const ExportResults&) = delete;
        ~ExportResults();
    };
    static void CollectQAResults(ExportResults& results);
    static bool GetItemRecords(const ExportResults& results, int32_t n_item_id,
                               std::vector<UMeasAurelMSCQAExportRecord*>& vec_out);
    static bool GetUnitNameByUserDef(const std::vector<int>& resultIds, std::vector<std::string>& unitNames);
    // One unit name per result id, in column order: an id without an item
    // definition has an empty one.
    static std::vector<std::string> ColumnUnitNames(const std::vector<int>& resultIds);
    static void WriteRecordLines(std::ostream& out, const std::vector<int>& vec_ids,
                                 const std::vector<UMeasAurelMSCQAExportRecord*>& vec_records);
    static void WriteMergedRoiLines(std::ostream& out, const std::vector<int>& vec_ids,
                                    const std::vector<UMeasAurelMSCQAExportRecord*>& vec_roi1,
                                    const std::vector<UMeasAurelMSCQAExportRecord*>& vec_roi2);

protected:
    void OnEnterFunc() override;
    void OnOuterEvent2() override;
    void OnOuterEvent5() override;
    void OnExitFunc() override;
    void OnOuterEvent8() override;
    void OnOuterEvent10() override;
    void CollectFuncKeys(std::set<int32_t>& set_keys) override;
    void OnPostedCommand(int16_t n_type, int64_t n_arg) override;
    void OnFirstMeasEntry() override;
    void OnBeforeEnterMeasItem(int32_t n_item_id, int32_t n_ruler_type, bool b_notify) override;
    void OnMeasItemBegin(int32_t n_item_id, int32_t n_ruler_type) override;
    void OnMeasItemEnd(int32_t n_item_id, int32_t n_ruler_type) override;

private:
    void BuildAurelMSCQAMsgTable();
    void HandleSubFunc(UMessage* p_msg);
    void HandleSmoothLevel(UMessage* p_msg);
    void HandleReservedParam(UMessage* p_msg);
    // The manual distance controller made for the channel (key -1: the new
    // controller's own channel); null when none could be made.
    UMeasAurelMSCQAController* MakeManualDistance(int32_t n_channel);
    void FreeManualDistRecords();
    void EnableKey(int32_t n_key, bool b_enable);
    void DisableAndSwitchOff(int32_t n_key);
    void SwitchOffTableKeys();
    void ShowRulers(bool b_visible);
    static UMeasAurelMSCQAImgInterface* QAImgInterface();

    UMeasControlBaseElement* m_pCtrlParent = nullptr;
    std::unordered_map<int32_t, UStepController*> m_mapChanCtrl;
    bool m_bResetLayout = true;
    bool m_bFirstSwitch = true;
    bool m_bSecondSwitch = true;
    bool m_bMeasHidden = false;
    UMeasAurelMSCQAExtraFrameData* m_pExtraFrameData = nullptr;
    std::set<UMeasAurelMSCQAExportRecord*> m_setManualDistRecords;
    bool m_bSwitchKeysEnabled = false;
    bool m_bSavedStrainShellState = false;
    bool m_bSavedLayerTransparent = false;
    bool m_bSavedResultWndVisible = false;
};
