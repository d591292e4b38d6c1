#include "UPresetServiceBase.h"

#include "UMessage.h"
#include "UPresetLoadDataMsg.h"
#include "UPresetUpdateDataMsg.h"

#include <cstdint>

UPresetServiceBase::UPresetServiceBase(UObject* p_parent, int n_id) : UObject(p_parent, n_id)
{
    InitMsgMapper();
}

UPresetServiceBase::~UPresetServiceBase()
{
    m_MsgMap.clear();
}

void UPresetServiceBase::AddMsgHandler(int n_msg_id, UPresetMsgHandler handler)
{
    m_MsgMap[n_msg_id] = handler;
}

void UPresetServiceBase::InitMsgMapper()
{
    AddMsgHandler(PRESET_MSG_UPDATE_DATA, &UPresetServiceBase::OnUpdateData);
    AddMsgHandler(PRESET_MSG_LOAD_DATA, &UPresetServiceBase::OnLoadData);
}

void UPresetServiceBase::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    const auto it = m_MsgMap.find(p_msg->Message);
    if (it == m_MsgMap.end())
        return;
    auto* p_record = reinterpret_cast<UPresetMsg*>(static_cast<std::intptr_t>(p_msg->LParam));
    p_msg->Result = it->second.HandleMsg(this, p_record) ? 1 : 0;
}

bool UPresetServiceBase::OnLoadData(UPresetMsg* p_msg)
{
    auto* p_load = dynamic_cast<UPresetLoadDataMsg*>(p_msg);
    return p_load != nullptr && LoadPresetData(p_load->m_pReader, p_load->m_pCondition);
}

bool UPresetServiceBase::OnUpdateData(UPresetMsg* p_msg)
{
    auto* p_update = dynamic_cast<UPresetUpdateDataMsg*>(p_msg);
    return p_update != nullptr && UpdatePresetData(p_update->m_pSaver);
}
