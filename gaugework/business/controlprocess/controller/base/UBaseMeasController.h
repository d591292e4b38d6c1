#pragma once

#include "GaugeworkExport.h"
#include "UControllerCreateInfo.h"
#include "UGUID.h"
#include "UMeasControlBaseElement.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <set>
#include <vector>

class UBaseMeasItemDefEx;
class UDataStrategyBase;
class UFrmControllerData;
class UMeasControllerDataHandler;
class UMeasDBData;
class UMeasQualifier;
class UMeasResultGroup;
class URulerInfo;
struct UMeasDataInfo;

// Declared with the handlers; 3 stands for "no handler".
enum UMeasControllerDataHandlerType : int32_t;

// The base of every measurement controller: a control element that keeps
// the controller's results as universal records, saves them through its
// save strategy, publishes them as a result group and answers reads of its
// own data. Most virtual operations are hooks for the step controllers.
class GAUGEWORK_EXPORT UBaseMeasController : public UMeasControlBaseElement
{
public:
    UBaseMeasController(UObject* p_parent, int32_t n_meas_id, int32_t n_group_id, int16_t n_channel,
                        UDataStrategyBase* p_default, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save);
    UBaseMeasController(UObject* p_parent, const UControllerCreateInfo& info);
    ~UBaseMeasController() override;

    UBaseMeasController(const UBaseMeasController&) = delete;
    UBaseMeasController& operator=(const UBaseMeasController&) = delete;

    const char* GetClassName() const override;

    virtual void SetGroupId(int32_t n_group_id);
    virtual void ResetChannel(int16_t n_channel);
    // Replaces the first result with the record's item id, or appends.
    virtual void SetResult(const UUnivMeasData& data);
    // p_result holds one request row (item id and qualifier text); on
    // return it holds the rows of every valid matching result, or only the
    // request when none matched.
    virtual bool GetResult(std::vector<UMeasDBData>* p_result);
    virtual bool IsCompleted();
    virtual bool HasData(UMeasDataInfo* p_data_info);
    virtual void SaveResult(bool b_recalculate);
    virtual void NotifyResult();
    virtual void ClearResultWindow();
    virtual void Save(UFrmControllerData& data);
    virtual void Load(UFrmControllerData& data);
    virtual void ApplyItemQualifier(UMeasQualifier& qualifier, const UBaseMeasItemDefEx* p_item);
    virtual void PrepareGroupData(UMeasResultGroup& group);
    virtual void AddExtraResult(UMeasResultGroup& group);

    const UGUID& GetUID() const { return m_uid; }
    int32_t GetGroupId() const { return m_nGroupId; }
    int16_t GetChannel() const { return m_nChannel; }

    std::vector<UUnivMeasData>& GetResult() { return m_vecResult; }
    bool GetResult(int32_t n_item_id, UUnivMeasData& data) const;
    void ClearResult() { m_vecResult.clear(); }
    void ResetResult(int32_t n_item_id);
    void ResetResult();
    void ResetResultIndex(int32_t n_sequence);

    void OrgnizeResult(UMeasResultGroup& group, const UUnivMeasData& data);
    void SetGroupInfo(UMeasResultGroup& group);
    void PrepareGroupDataForAssign(UMeasResultGroup& group, std::set<int32_t>& set_theta_items);
    void ApplyItemQualifierById(UMeasQualifier& qualifier, int32_t n_item_id);
    void RefreshResultList(int32_t n_op_id);
    const std::vector<int32_t>& GetResultListIds() const { return m_vecResultList; }

    // Takes ownership; the handler held before is freed.
    void SetDataHandler(UMeasControllerDataHandler* p_handler);
    UMeasControllerDataHandler* GetDataHandler() const { return m_pDataHandler; }
    UMeasControllerDataHandlerType GetDataHandlerType() const;

    bool GetDBDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                           int32_t n_method);

    UDataStrategyBase* GetDefaultStrategy() const { return m_pDefaultStrategy; }
    UDataStrategyBase* GetCandidateStrategy() const { return m_pCandidateStrategy; }
    UDataStrategyBase* GetSaveStrategy() const { return m_pSaveStrategy; }

    void ShowResult();
    void HideResult();
    void SetResultIsHidden(bool b_hidden) { m_bResultHidden = b_hidden; }
    bool IsResultIsHidden() const { return m_bResultHidden; }
    bool IsTemporary() const { return m_bTemporary; }
    void SetTemporary(bool b_temporary) { m_bTemporary = b_temporary; }
    bool IsLoadedFromFrame() const { return m_bLoadedFromFrame; }

protected:
    bool CanResumeMeas() override;

    virtual void GetGroupData(UMeasResultGroup& group);
    virtual void GetResultList(std::vector<int32_t>& vec_list);
    virtual URulerInfo* GetRulerIdentify(int32_t n_first, int32_t n_second, bool b_flag);
    virtual bool NeedDispResult(int32_t n_item_id);
    virtual void ResetControlerUID(UUnivMeasData* p_data);
    virtual void RecoverResultShow();

    // True when the save strategy stored the record (false without one).
    bool SaveOneResult(UUnivMeasData& data, bool b_recalculate);
    void SetLoadFromFrame(bool b_loaded) { m_bLoadedFromFrame = b_loaded; }
    // For the controllers that move to another image channel.
    void SetChannel(int16_t n_channel) { m_nChannel = n_channel; }
    // For controllers that show their results in an order of their own.
    void SetResultListIds(const std::vector<int32_t>& vec_ids) { m_vecResultList = vec_ids; }

    void SetDefaultStrategy(UDataStrategyBase* p_strategy) { m_pDefaultStrategy = p_strategy; }
    void SetCandidateStrategy(UDataStrategyBase* p_strategy) { m_pCandidateStrategy = p_strategy; }

protected:
    // Puts another save strategy in place for a while and answers the one
    // held before; ownership stays with whoever made each.
    UDataStrategyBase* ReplaceSaveStrategy(UDataStrategyBase* p_save)
    {
        UDataStrategyBase* p_old = m_pSaveStrategy;
        m_pSaveStrategy = p_save;
        return p_old;
    }
    // Hands the owned save strategy to the caller and keeps none, so that
    // nothing more is saved.
    UDataStrategyBase* TakeSaveStrategy()
    {
        UDataStrategyBase* p_save = m_pSaveStrategy;
        m_pSaveStrategy = nullptr;
        return p_save;
    }

private:
    virtual bool NeedSaveResult(const UUnivMeasData& data) const;
    virtual void CorrectResult(UUnivMeasData& data);

    void SaveMassPositionData(const UUnivMeasData& data);

    UGUID m_uid;
    int32_t m_nGroupId;
    int16_t m_nChannel;
    UMeasControllerDataHandler* m_pDataHandler = nullptr;
    UDataStrategyBase* m_pDefaultStrategy;
    UDataStrategyBase* m_pCandidateStrategy;
    UDataStrategyBase* m_pSaveStrategy = nullptr;
    std::vector<UUnivMeasData> m_vecResult;
    std::vector<int32_t> m_vecResultList;
    bool m_bTemporary = false;
    bool m_bResultHidden = false;
    bool m_bLoadedFromFrame = false;
};
