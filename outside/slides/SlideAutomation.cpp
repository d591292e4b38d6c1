/*
 * Provides the COM-style entry points through which a client reaches the slide program. A client
 * calls CoInitialize on its thread, turns the program name into a class with CLSIDFromProgID and
 * passes that to CoCreateInstance, which hands out the application object. Registration is one
 * flag for the whole process, while initialisation is counted per thread.
 */
#include "SlideAutomation.h"

#include "SlideObjectModel.h"

#include <atomic>
#include <cstring>

namespace slides
{
namespace
{
// The class of the slide program's application object.
constexpr CLSID kApplicationClass = {0x5D1E7A20, 0x3B4C, 0x4F11, {0x9A, 0x62, 0x1C, 0x07, 0xE4, 0x55, 0xB2, 0x19}};
constexpr char16_t kApplicationProgId[] = u"PowerPoint.Application";

std::atomic<bool> g_bRegistered{true};
// In the thread's static block, as every thread-local variable of a
// library a host may load late (zuf_base's UPerThread.h says why).
[[gnu::tls_model("initial-exec")]] thread_local int t_nInitialised = 0;

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Program names are compared regardless of case.
bool SameProgId(const char16_t* a, const char16_t* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (Lower(*a) != Lower(*b))
            return false;
    // The loop ends when either name does, so they match only if both end together; a mere prefix
    // is refused.
    return *a == *b;
}
} // namespace

const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

HRESULT CoInitialize(void*)
{
    // Nested calls return S_FALSE, which still counts as success and still needs its own
    // CoUninitialize.
    return t_nInitialised++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_nInitialised > 0)
        --t_nInitialised;
}

HRESULT CLSIDFromProgID(const char16_t* progId, CLSID* clsid)
{
    if (progId == nullptr || clsid == nullptr)
        return E_INVALIDARG;
    if (!g_bRegistered || !SameProgId(progId, kApplicationProgId))
        return CO_E_CLASSSTRING;
    *clsid = kApplicationClass;
    return S_OK;
}

HRESULT CoCreateInstance(const CLSID& clsid, void* outer, uint32_t context, const IID& iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (t_nInitialised == 0)
        return CO_E_NOTINITIALIZED;
    // The context is a set of bits: in-process together with local server is accepted, local
    // server alone is not.
    if (!g_bRegistered || !(clsid == kApplicationClass) || (context & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;
    // Aggregation is not offered.
    if (outer != nullptr)
        return E_INVALIDARG;
    if (!(iid == IID_IDispatch))
        return E_NOINTERFACE;
    *out = SlideObjectModel::NewApplication();
    return S_OK;
}

LCID GetUserDefaultLCID()
{
    return LOCALE_USER_DEFAULT;
}

BSTR SysAllocString(const char16_t* text)
{
    if (text == nullptr)
        return nullptr;
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    // Copies the terminating zero too: "ab" takes three units, six bytes.
    auto* copy = new char16_t[n + 1];
    std::memcpy(copy, text, (n + 1) * sizeof(char16_t));
    return copy;
}

void SysFreeString(BSTR text)
{
    delete[] text;
}

void VariantInit(VARIANT* v)
{
    if (v == nullptr)
        return;
    std::memset(v, 0, sizeof *v);
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v)
{
    if (v == nullptr)
        return E_POINTER;
    // Only texts and objects own anything; other types are just reset. Resetting the variant
    // afterwards makes a second clear harmless, as no stale pointer remains.
    if (v->vt == VT_BSTR)
        SysFreeString(v->bstrVal);
    else if (v->vt == VT_DISPATCH && v->pdispVal != nullptr)
        v->pdispVal->Release();
    VariantInit(v);
    return S_OK;
}

HRESULT DllRegisterServer()
{
    g_bRegistered = true;
    return S_OK;
}

HRESULT DllUnregisterServer()
{
    g_bRegistered = false;
    return S_OK;
}
} // namespace slides
