/*
 * Maps each layout path to its one parser, and ties the lifetime of them all to the power-off
 * message.
 */
#include "UPatInfoParserCache.h"

#include "UMessage.h"
#include "UPatInfoParser.h"

UPatInfoParserCache::UPatInfoParserCache() : UObject(nullptr, 0)
{
    SubscribeMessage(s_nMsgPowerOff);
}

UPatInfoParserCache::~UPatInfoParserCache()
{
    for (auto& entry : m_mapParser)
        delete entry.second;
    m_mapParser.clear();
    // Lets the next GetNodeList call create a new cache instead of using a deleted one.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

UReportNodeList2* UPatInfoParserCache::GetNodeList(const std::string& str_path)
{
    if (s_pInstance == nullptr)
        s_pInstance = new UPatInfoParserCache();
    // A new path gets a null entry, which the reference then fills in place.
    UPatInfoParser*& p_parser = s_pInstance->m_mapParser[str_path];
    if (p_parser == nullptr)
        p_parser = new UPatInfoParser(str_path);
    return p_parser->GetNodeList();
}

void UPatInfoParserCache::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == s_nMsgPowerOff)
    {
        // No member may be touched after this, so the base handler is skipped.
        delete this;
        return;
    }
    UObject::HandleSyncMessage(p_msg);
}
