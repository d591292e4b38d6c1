#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

// What the preset editing models share: a synchronous message or a posted
// one from a transient sender (no parent, id 0), the translated text of a
// key, pointers carried in a 64-bit message parameter, and new definition
// ids.
class GAUGEWORK_EXPORT UPresetModelUtil
{
public:
    UPresetModelUtil() = delete;

    // The receiver's answer; 0 when there is no receiver.
    static long long Send(int n_receiver, int n_msg, short n_wparam, long long n_lparam);
    static long long Send(int n_receiver, int n_msg, short n_wparam, const void* p_payload)
    {
        return Send(n_receiver, n_msg, n_wparam, Address(p_payload));
    }
    static void Post(int n_receiver, int n_msg, short n_wparam, long long n_lparam);

    // The translated text of a key (the key itself without a translation).
    static std::string Translate(const char* sz_key);
    // The same without a copy: the loaded table's text or the key itself,
    // valid while both live (keys are texts of the program).
    static const char* TranslateKey(const char* sz_key);

    // The next id of the definition id generator's namespace that no node
    // of the definition graph holds, in memory or stored: the generator
    // only knows the nodes made in this run. -1 without a generator or
    // graph, or when the namespace is exhausted.
    static int32_t NewUnusedDefinitionId(int32_t n_namespace);

    static long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }
    template <class T>
    static T* Pointer(long long n_value)
    {
        return reinterpret_cast<T*>(static_cast<std::intptr_t>(n_value));
    }
};
