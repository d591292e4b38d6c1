#pragma once

#include "GaugeworkExport.h"
#include "UMeasReportIndexData.h"
#include "UMeasRptTableData.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

using RptInputTextVerifier = int32_t;

// One node of a report's data tree as the template parsers build it: a
// group, study, item or value with its caption, methods, final values,
// table and the values of earlier exams. A node owns its children and its
// index data; deleting the root deletes the tree.
class GAUGEWORK_EXPORT UMeasReportData
{
public:
    using MeasItemType = int32_t;
    using DataNodeType = int32_t;

    static constexpr DataNodeType s_nGroupNode = 1;
    static constexpr RptInputTextVerifier s_nDefaultVerifier = 3;

    UMeasReportData();
    // With a parent, the node takes the parent's id as its parent id and
    // becomes the parent's last child (the parent then owns it).
    UMeasReportData(UMeasReportData* p_parent, int32_t n_level, DataNodeType n_node_type);
    // Copies the node's own values; the copy has no parent, no children,
    // an empty table, no index data and no history, and the default
    // verifier type.
    UMeasReportData(const UMeasReportData& other);
    UMeasReportData& operator=(const UMeasReportData& other);
    virtual ~UMeasReportData();

    int32_t GetMeasId() const { return m_nMeasId; }
    void SetMeasId(int32_t n_id) { m_nMeasId = n_id; }
    int32_t GetParentId() const { return m_nParentId; }
    void SetParentId(int32_t n_id) { m_nParentId = n_id; }
    const std::string& GetQualifier() const { return m_strQualifier; }
    void SetQualifier(const std::string& str) { m_strQualifier = str; }
    const std::string& GetCaption() const { return m_strCaption; }
    void SetCaption(std::string str) { m_strCaption = std::move(str); }
    MeasItemType GetMeasItemType() const { return m_nMeasItemType; }
    void SetMeasItemType(MeasItemType n_type) { m_nMeasItemType = n_type; }

    // Properties: free attributes of the node.
    void AddProperty(const std::string& str_key, const std::string& str_value);
    bool HasProperty(const std::string& str_key) const { return m_mapProperties.count(str_key) != 0; }
    // Empty for a missing key.
    std::string GetProperty(const std::string& str_key) const;
    void RemoveProperty(const std::string& str_key) { m_mapProperties.erase(str_key); }
    const std::map<std::string, std::string>& GetPropertyMap() const { return m_mapProperties; }
    // Whether the key "StartNode", "EndNode" or "NullNode" is present,
    // whatever its value.
    bool IsStartNode() const { return HasProperty("StartNode"); }
    bool IsFinalNode() const { return HasProperty("EndNode"); }
    bool IsNullNode() const { return HasProperty("NullNode"); }

    std::map<int32_t, UMeasReportIndexData> GetMapIndex2MeasValue() const { return m_mapIndex2MeasValue; }
    // Sets the value under its own index, replacing an earlier one.
    void SetIndexValue(const UMeasReportIndexData& value) { m_mapIndex2MeasValue[value.m_nIndex] = value; }
    void ClearIndexValues() { m_mapIndex2MeasValue.clear(); }
    // The value of the index, or null.
    UMeasReportIndexData* GetIndexData(int32_t n_index);

    DataNodeType GetNodeType() const { return m_nNodeType; }
    void SetNodeType(DataNodeType n_type) { m_nNodeType = n_type; }

    // Children. A null child is not added; popped and emptied children are
    // no longer the node's to delete.
    int32_t GetCountOfSubItems() const { return static_cast<int32_t>(m_lstSubItems.size()); }
    std::list<UMeasReportData*> GetSubItemList() const { return m_lstSubItems; }
    void AddSubItem(UMeasReportData* p_child);
    void PopSubItem();
    void EmptySubItemList() { m_lstSubItems.clear(); }
    void RemoveSubItemList();
    // Null outside the list.
    UMeasReportData* GetSubItem(int32_t n_index) const;
    // The first child with the id, or null.
    UMeasReportData* GetSubItemById(int32_t n_id) const;
    bool IsEmptyGroupNode() const { return m_nNodeType == s_nGroupNode && m_lstSubItems.empty(); }
    // Moves the node and every node below it by the delta.
    void SetLevelUpDown(int32_t n_delta);

    void SetResultList(const std::vector<int32_t>& vec_ids) { m_vecResultList = vec_ids; }
    std::vector<int32_t>& GetResultList() { return m_vecResultList; }
    int32_t GetMaxSavedTimes() const { return m_nMaxSavedTimes; }
    void SetMaxSavedTimes(int32_t n_times) { m_nMaxSavedTimes = n_times; }
    std::vector<std::string> GetMethodList() const { return m_vecMethodList; }
    void SetMethodList(std::vector<std::string> vec_methods) { m_vecMethodList = std::move(vec_methods); }
    const std::string& GetCurMethod() const { return m_strCurMethod; }
    void SetCurMethod(std::string str) { m_strCurMethod = std::move(str); }
    const std::string& GetFinalValue() const { return m_strFinalValue; }
    void SetFinalValue(std::string str) { m_strFinalValue = std::move(str); }
    UMeasRptTableData GetTableData() const { return m_TableData; }
    void SetTableData(UMeasRptTableData table) { m_TableData = std::move(table); }
    int32_t GetLevel() const { return m_nLevel; }
    void SetLevel(int32_t n_level) { m_nLevel = n_level; }
    UMeasReportData* GetParent() const { return m_pParent; }
    void SetParent(UMeasReportData* p_parent) { m_pParent = p_parent; }
    // Once set, the two flags stay set.
    void SetHasNotify() { m_bHasNotify = true; }
    bool IsHasNotify() const { return m_bHasNotify; }
    void SetHasBeConverted() { m_bHasBeConverted = true; }
    bool IsHasBeConverted() const { return m_bHasBeConverted; }
    int32_t GetFormatType() const { return m_nFormatType; }
    void SetFormatType(int32_t n_type) { m_nFormatType = n_type; }

    // Index data: the node's values in insertion order; the node deletes
    // them with itself.
    std::vector<UMeasReportIndexData*> GetMeasReportIndexData() const { return m_vecIndexData; }
    void InsertData(UMeasReportIndexData* p_data);
    std::map<int32_t, std::vector<UMeasReportIndexData*>>& GetHistIndexToRptData() { return m_mapHistIndexToRptData; }
    // Records the values of an earlier exam: the given list when it has
    // entries, else the node's own index data when it has some; an exam
    // already recorded keeps its entry.
    void OrganizeHistIndexToData(int32_t n_exam, const std::vector<UMeasReportIndexData*>& vec_values);

    void SetParticularStyle(bool b) { m_bParticularStyle = b; }
    bool GetHasParticularStyle() const { return m_bParticularStyle; }
    void AppendFinalValue(std::string str) { m_vecFinalValues.push_back(std::move(str)); }
    std::vector<std::string> GetVtFinalValue() const { return m_vecFinalValues; }
    void SetRptVerifierType(RptInputTextVerifier n_type) { m_nVerifierType = n_type; }
    RptInputTextVerifier GetRptVerifierType() const { return m_nVerifierType; }

private:
    friend struct UMeasReportDataTestAccess;

    void CopyValues(const UMeasReportData& other);

    int32_t m_nMeasId = 0;
    int32_t m_nParentId = 0;
    std::string m_strQualifier;
    std::string m_strCaption;
    MeasItemType m_nMeasItemType = -1;
    std::map<std::string, std::string> m_mapProperties;
    std::map<int32_t, UMeasReportIndexData> m_mapIndex2MeasValue;
    DataNodeType m_nNodeType = -1;
    std::list<UMeasReportData*> m_lstSubItems;
    std::vector<int32_t> m_vecResultList;
    int32_t m_nMaxSavedTimes = -1;
    std::vector<std::string> m_vecMethodList;
    std::string m_strCurMethod;
    std::string m_strFinalValue;
    UMeasRptTableData m_TableData;
    int32_t m_nLevel = -1;
    UMeasReportData* m_pParent = nullptr;
    bool m_bHasNotify = false;
    bool m_bHasBeConverted = false;
    int32_t m_nFormatType = -1;
    std::vector<UMeasReportIndexData*> m_vecIndexData;
    std::map<int32_t, std::vector<UMeasReportIndexData*>> m_mapHistIndexToRptData;
    bool m_bParticularStyle = false;
    std::vector<std::string> m_vecFinalValues;
    RptInputTextVerifier m_nVerifierType = s_nDefaultVerifier;
};
