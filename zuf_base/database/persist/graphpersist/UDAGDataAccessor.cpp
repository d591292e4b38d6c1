#include "UDAGDataAccessor.h"

#include "UPersistDAGData.h"
#include "UString.h"

UDAGDataAccessor::UDAGDataAccessor() = default;

UDAGDataAccessor::~UDAGDataAccessor() = default;

UPersistDAGData* UDAGDataAccessor::CreateNode(int32_t n_node_id) { return new UPersistDAGData(n_node_id); }

UPersistDAGData* UDAGDataAccessor::CreateNodeByType(int32_t n_node_id, int32_t n_node_type)
{
    UPersistDAGData* p_node = new UPersistDAGData(n_node_id);
    p_node->SetNodeType(n_node_type);
    return p_node;
}

int32_t UDAGDataAccessor::GetDAGNodeType(int32_t) { return -1; }
void UDAGDataAccessor::GetDAGChildren(std::vector<int32_t>&, int32_t) {}
bool UDAGDataAccessor::GetDAGEdge(int32_t, int32_t, UPersistDAGEdge*) { return false; }
void UDAGDataAccessor::GetRootNodes(std::vector<int32_t>&) {}
bool UDAGDataAccessor::HasDAGEdge(int32_t, int32_t&) { return false; }
void UDAGDataAccessor::GetItemIdSet(int32_t, std::vector<int32_t>&) {}
void UDAGDataAccessor::GetMeasItemIdSet(int32_t, std::vector<int32_t>&) {}
void UDAGDataAccessor::GetCalcItemIdSet(int32_t, std::vector<int32_t>&) {}
void UDAGDataAccessor::GetRefIdSet4CalcItem(int32_t, std::vector<int32_t>&) {}
void UDAGDataAccessor::GetOpListByRefItem(int32_t, std::vector<int32_t>&) {}
int32_t UDAGDataAccessor::GetCalcMethod(int32_t) { return -1; }
int32_t UDAGDataAccessor::GetMeasMethod(int32_t) { return -1; }
int32_t UDAGDataAccessor::GetIdByUniqueName(const UString&) { return -1; }
int32_t UDAGDataAccessor::GetIdByUniqueName(const char*) { return -1; }
const char* UDAGDataAccessor::GetUniqueNameById(int32_t) { return nullptr; }
void UDAGDataAccessor::GetCalcIdSetByRefId(int32_t, std::vector<int32_t>&) {}
bool UDAGDataAccessor::SaveNodeExtra(UPersistDAGData*) { return true; }
bool UDAGDataAccessor::DeleteNodeExtra(UPersistDAGData*) { return true; }
const UTableDef* UDAGDataAccessor::GetDAGTableDef() { return nullptr; }
const UTableFieldDef* UDAGDataAccessor::GetDAGParentIDFieldDef() { return nullptr; }
const UTableFieldDef* UDAGDataAccessor::GetDAGNodeIDFieldDef() { return nullptr; }

UPersistDAGData* UDAGDataAccessor::CreateUnLoadedNode(int32_t n_node_id)
{
    UPersistDAGData* p_node = CreateNode(n_node_id);
    if (p_node != nullptr)
    {
        p_node->m_bLoaded = false;
        p_node->m_bDataChanged = false;
        p_node->m_bChanged = false;
    }
    return p_node;
}
