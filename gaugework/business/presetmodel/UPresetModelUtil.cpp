/*
 * Wraps messaging, translation and id creation for the preset models. The class keeps no state:
 * each message gets its own short-lived sender, and new ids are checked against the definition
 * graph and its storage.
 */
#include "UPresetModelUtil.h"

#include "NLSTranslate.h"
#include "UDAGDataAccessor.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UObject.h"

long long UPresetModelUtil::Send(int n_receiver, int n_msg, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_receiver, n_msg, n_wparam, n_lparam);
}

void UPresetModelUtil::Post(int n_receiver, int n_msg, short n_wparam, long long n_lparam)
{
    // The message may be handled after this function has returned, so a pointer carried in
    // n_lparam must still be valid then.
    UObject sender(nullptr, 0);
    sender.PostMessage(n_receiver, n_msg, n_wparam, n_lparam);
}

std::string UPresetModelUtil::Translate(const char* sz_key)
{
    const char* sz_text = TranslateKey(sz_key);
    // Building a std::string from a null pointer is undefined, so null becomes an empty text.
    return sz_text != nullptr ? std::string(sz_text) : std::string();
}

const char* UPresetModelUtil::TranslateKey(const char* sz_key)
{
    // The lookup takes a writable text but only reads it.
    return NLSTranslate(const_cast<char*>(sz_key));
}

int32_t UPresetModelUtil::NewUnusedDefinitionId(int32_t n_namespace)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UMeasIdGenerator* p_ids = p_defs != nullptr ? p_defs->GetIdGenerator() : nullptr;
    UMeasDAG* p_dag = p_defs != nullptr ? p_defs->GetDAG() : nullptr;
    if (p_ids == nullptr || p_dag == nullptr)
        return -1;
    // Ends with a free id or the generator's negative answer. If it yields 7, 8 and 9 while 7 is
    // in memory and 8 is stored, 9 is returned.
    for (;;)
    {
        const int32_t n_id = p_ids->Generate(static_cast<UMeasIdGenerator::IdNameSpace>(n_namespace));
        if (n_id < 0)
            return n_id;
        if (p_dag->SearchNodeInMemory(n_id) != nullptr)
            continue;
        UDAGDataAccessor* p_accessor = p_dag->GetAcessor();
        int32_t n_parent = -1;
        // A stored edge alone also makes an id taken. n_parent only receives the call's output,
        // and without an accessor the memory check decides.
        if (p_accessor != nullptr && (p_accessor->GetDAGNodeType(n_id) >= 0 || p_accessor->HasDAGEdge(n_id, n_parent)))
            continue;
        return n_id;
    }
}
