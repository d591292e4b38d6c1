#include "UPresetModelUtil.h"

#include "NLSTranslate.h"
#include "UObject.h"

#include <vector>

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
    if (sz_key == nullptr)
        return {};
    // The table lookup takes a writable text; it answers the key itself
    // when it knows no translation.
    std::vector<char> buffer(sz_key, sz_key + std::char_traits<char>::length(sz_key) + 1);
    const char* sz_text = NLSTranslate(buffer.data());
    return sz_text != nullptr ? std::string(sz_text) : std::string(sz_key);
}
