#include "UAutomationCall.h"

#include "UGlobalCharsetCodec.h"

#include <cstring>
#include <string>

using namespace slides;

HRESULT UAutomationCall::Invoke(IDispatch* object, const char16_t* member, uint16_t flags, LCID lcid,
                                const std::vector<VARIANT>& args, VARIANT* result)
{
    if (result != nullptr)
        VariantInit(result);
    if (object == nullptr)
        return E_POINTER;
    DISPID id = 0;
    const HRESULT found = object->GetIDsOfNames(&member, 1, lcid, &id);
    if (FAILED(found))
        return found;
    // The interface takes its arguments last first.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), static_cast<uint32_t>(reversed.size())};
    return object->Invoke(id, lcid, flags, &params, result);
}

bool UAutomationCall::Lookup(IDispatch* object, const char16_t* member, LCID lcid)
{
    DISPID id = 0;
    return object != nullptr && SUCCEEDED(object->GetIDsOfNames(&member, 1, lcid, &id));
}

IDispatch* UAutomationCall::GetObject(IDispatch* object, const char16_t* member, uint16_t flags, LCID lcid,
                                      const std::vector<VARIANT>& args)
{
    VARIANT result;
    if (FAILED(Invoke(object, member, flags, lcid, args, &result)))
        return nullptr;
    if (result.vt != VT_DISPATCH)
    {
        VariantClear(&result);
        return nullptr;
    }
    return result.pdispVal;
}

VARIANT UAutomationCall::Int(int value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_INT;
    v.intVal = value;
    return v;
}

VARIANT UAutomationCall::Object(IDispatch* object)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    return v;
}

VARIANT UAutomationCall::Text(const char* text)
{
    VARIANT v;
    VariantInit(&v);
    if (text == nullptr)
        return v;
    const int length = static_cast<int>(std::strlen(text));
    // At most one 16-bit unit per byte, two for the rare four-byte
    // character, and the ending zero.
    std::u16string wide(static_cast<size_t>(length) * 2 + 1, u'\0');
    if (length > 0 && !UGlobalCharsetCodec::Instance()->ConvertCurrentTo(
                          "UTF-16LE", reinterpret_cast<char*>(wide.data()),
                          static_cast<int>(wide.size() * sizeof(char16_t)), text, length))
        return v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(wide.c_str());
    return v;
}

void UAutomationCall::Release(IDispatch*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}
