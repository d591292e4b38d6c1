#include "UPresetModelUtil.h"

#include "NLSTranslate.h"
#include "UObject.h"

long long UPresetModelUtil::Send(int n_receiver, int n_msg, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_receiver, n_msg, n_wparam, n_lparam);
}

void UPresetModelUtil::Post(int n_receiver, int n_msg, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    sender.PostMessage(n_receiver, n_msg, n_wparam, n_lparam);
}

std::string UPresetModelUtil::Translate(const char* sz_key)
{
    const char* sz_text = TranslateKey(sz_key);
    return sz_text != nullptr ? std::string(sz_text) : std::string();
}

const char* UPresetModelUtil::TranslateKey(const char* sz_key)
{
    // The lookup takes a writable text but only reads it.
    return NLSTranslate(const_cast<char*>(sz_key));
}
