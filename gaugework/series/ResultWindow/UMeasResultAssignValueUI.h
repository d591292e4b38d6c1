#pragma once

// One opening of the value-assignment list: the list (while open), a copy
// of the window's groups and what was worked out when it opened (the
// general operation, the candidate operations and the qualifier terms).
// It fills and places the list and carries out the choices: assigning the
// results to an operation, or making a new item of them.

#include "GaugeworkExport.h"
#include "UAssignRequest.h"
#include "UMeasResultItemProperty.h"

#include <cstdint>
#include <memory>
#include <vector>

class UAssignInfoExtractor;
class UBaseMeasOpDef;
class UMeasResultAssignValueList;

class GAUGEWORK_EXPORT UMeasResultAssignValueUI
{
public:
    struct AssignInfo
    {
        UAssignRequest request;
        // Definitions, not owned.
        UBaseMeasOpDef* pGeneralOp = nullptr;
        std::vector<UBaseMeasOpDef*> vecCandidates;
        std::vector<UMeasResultItemProperty> vecTerms;
    };
    // Messages to the measurement manager.
    static constexpr int s_nMeasManagerId = 2471;
    static constexpr int s_nMsgRefreshMeasured = 26350;
    static constexpr int s_nMsgTravelTree = 26157;
    // Posted to the owner: close the list.
    static constexpr int s_nMsgCloseList = 0x100200E;
    static constexpr int s_nNewItemDialogId = 2481;

    UMeasResultAssignValueUI(int32_t n_owner_id, std::unique_ptr<UAssignInfoExtractor> p_extractor,
                             AssignInfo info);
    ~UMeasResultAssignValueUI();
    UMeasResultAssignValueUI(const UMeasResultAssignValueUI&) = delete;
    UMeasResultAssignValueUI& operator=(const UMeasResultAssignValueUI&) = delete;

    // The context owns the list from here on.
    void SetList(UMeasResultAssignValueList* p_list);
    // Destroys the list; the context stays.
    void CloseList();

    // Drops the candidates the assignment control refuses.
    void FilterCandidates();
    // One entry per candidate, then "New" and "Cancel".
    void FillList();
    // Right of the anchor (left when the screen ends), centred on its row,
    // kept on the screen.
    void PlaceList();
    // Asks for a name and turns the results into a new item of it.
    void CreateNewItem();
    // Saves the results under the operation.
    void AssignTo(int32_t n_op_id);

    int32_t GetOwnerId() const { return m_nOwnerId; }
    UMeasResultAssignValueList* GetList() const { return m_pList; }
    UAssignInfoExtractor* GetExtractor() const { return m_pExtractor.get(); }
    const AssignInfo& GetInfo() const { return m_Info; }

private:
    void ClearVolumeFlowSource();

    int32_t m_nOwnerId;
    UMeasResultAssignValueList* m_pList = nullptr;
    std::unique_ptr<UAssignInfoExtractor> m_pExtractor;
    AssignInfo m_Info;
};
