#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UDBMeasManage;
class UMeasQualifier;

// One follicle of the count: its records and the marker colour the ruler
// gave it.
struct FLC_Result_Data_Elem
{
    std::vector<UUnivMeasData> results;
    int color = 0;
};

// The controller of the automatic follicle count of one ovary. Each pass
// of the follicle ruler gives the sizes of up to 20 follicles; they are
// sorted per follicle and ovary, their derived values worked out, shown as
// a table in the measurement result view (object 2495) and stored with the
// frame picture of the count when the study hands over the picture
// (SaveResult). The tree finds it by its controller name.
class GAUGEWORK_EXPORT UMeasKeenFLCController : public UMeasStepController
{
public:
    // The result view and its message (wParam: what to do).
    static constexpr int32_t s_nResultViewId = 2495;
    static constexpr int32_t s_nMsgResultView = -10000;
    enum ResultViewAction : int16_t
    {
        RESULT_VIEW_TABLE = 0,
        RESULT_VIEW_CLOSE = 1,
        RESULT_VIEW_SHOW = 2,
        RESULT_VIEW_SAVE_POSITION = 5,
        RESULT_VIEW_LOAD_POSITION = 6,
    };
    // Child requests served besides the step controller's.
    static constexpr int32_t s_nReqHelpText = 26526;
    static constexpr int32_t s_nReqRulerVisible = 26570;
    // Sent up as a loaded controller gives its channel back.
    static constexpr int32_t s_nReqReleaseChannel = 26559;
    // Published as the ruler is shown or hidden (wParam 7, lParam the flag).
    static constexpr int32_t s_nMsgRulerVisible = 5418;
    // At most this many follicles are taken from one pass.
    static constexpr int s_nMaxFollicles = 20;
    // The items: the frame picture, the follicle number and the four size
    // columns in their column order.
    static constexpr int32_t s_nPictureItem = 132151;
    static constexpr int32_t s_nNumberItem = 132152;
    static constexpr int32_t s_aSizeItems[4] = {131855, 131853, 131854, 131856};
    // The flags of a follicle row.
    static constexpr int s_nFollicleRowFlags = 257;

    // One cell of the result table (colour -1 for none), a row (key, flags,
    // cells) and the table.
    struct ResultCell
    {
        std::string strText;
        int nColor = -1;
    };
    struct ResultRow
    {
        int nKey = 0;
        int nFlags = 0;
        std::vector<ResultCell> vecCells;
    };
    using ResultTable = std::vector<ResultRow>;
    using FollicleMap = std::map<int, FLC_Result_Data_Elem>;

    UMeasKeenFLCController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                           int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                           CALCITEMMEASMETHOD e_method);
    // Gives the column setting back to the preset and closes the result
    // view.
    ~UMeasKeenFLCController() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    // Files the record under its ovary and follicle; a record of neither
    // ovary or without a follicle index is dropped.
    void SetResult(const UUnivMeasData& data) override;
    // The results are shown as the table and stored by SaveResult only.
    void NotifyResult() override {}
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    const char* GetControllerName() const override;

    using UMeasStepController::SaveResult;
    // Stores the follicles of both ovaries and the frame picture of the
    // count in one store transaction, replacing what the current ovary had
    // stored; a failed save keeps the old results. Answers the picture path
    // stored before (empty when none).
    std::string SaveResult(const char* sz_picture_path);

    // The follicles of an ovary (1 left, 2 right); null for another.
    const FollicleMap* GetCurResult(int n_location) const;
    // The ovary the controller works on: its own when set, else the side
    // qualifier of the measurement parameters.
    int GetCurLocType() const;
    // The follicle indexes in the order their colours arrived.
    const std::vector<int>& GetFollicleList() const { return m_vecFollicleList; }
    // The table as last sent to the result view.
    const ResultTable& GetLastTable() const { return m_lastTable; }

protected:
    void OnMeasFinished(int16_t n_code) override;
    void SaveFinalResult() override {}

private:
    // Rebuilds both ovaries' follicles from one ruler pass; false without
    // outputs.
    bool DealRulerOutput(int n_count, const UMeasControllerResult* p_results);
    void SetColResult(const UMeasQualifier& qualifier, int n_color);
    // The ovary's map and the follicle index a qualifier names.
    FollicleMap* MapOf(const UMeasQualifier& qualifier, int& n_index);
    void CalcResult(FollicleMap& map_follicles);
    void NotifyFinalResult();
    void PrepareResult(const FollicleMap& map_follicles, const std::vector<int32_t>& vec_shown, ResultTable& table) const;
    void RulerVisableChange(bool b_visible);
    bool SaveFrameInfo(UDBMeasManage& store, const char* sz_path);
    long long SendToResultView(int16_t n_action, long long n_param);

    FollicleMap m_mapLeftResults;
    FollicleMap m_mapRightResults;
    std::string m_strPicturePath;
    std::vector<int> m_vecFollicleList;
    int m_nLocation = -1;
    ResultTable m_lastTable;
};
