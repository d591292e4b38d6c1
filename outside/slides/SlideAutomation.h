#pragma once

// The automation interface of the slide program, as the slide export uses
// it: starting and ending automation for a thread, the class lookup of
// "PowerPoint.Application", and objects whose dispatch interface looks
// members up by name and invokes them by id, with int, text and object
// arguments. The program's object model lives in this library, in-process:
//
//   Application   .Presentations (get), .Quit ()
//   Presentations .Add () -> Presentation
//   Presentation  .Slides (get), .SlideMaster (get), .SaveAs (path)
//   Master        .CustomLayouts (get)
//   CustomLayouts .Add (index) -> CustomLayout
//   Slides        .AddSlide (index, layout) -> Slide
//   Slide         .Shapes (get)
//   Shapes        .AddPicture (path, link, save with document, left, top)
//                   -> Picture
//
// SaveAs writes an Office Open XML presentation (.pptx): one slide per
// AddSlide, each picture at its own size at 96 dpi, placed at left and top
// points. Pictures are PNG or JPEG files; another file is refused. Any
// other member fails its lookup.
//
// As in the interface it stands in for, arguments travel last first:
// rgvarg[0] is the last argument. Objects are reference counted; every
// object handed out holds one reference for the caller.

#include <cstdint>

#define SLIDES_EXPORT __attribute__((visibility("default")))

namespace slides
{
using HRESULT = int32_t;
using ULONG = uint32_t;
using LCID = uint32_t;
using DISPID = int32_t;
using VARTYPE = uint16_t;
// A text of UTF-16 units ending with a zero unit, made by SysAllocString.
using BSTR = char16_t*;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
// A file could not be read or written.
constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);

inline bool FAILED(HRESULT hr)
{
    return hr < 0;
}
inline bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

// Where a server may run; this library serves in-process only.
constexpr uint32_t CLSCTX_INPROC_SERVER = 0x1;
constexpr uint32_t CLSCTX_LOCAL_SERVER = 0x4;

constexpr uint16_t DISPATCH_METHOD = 0x1;
constexpr uint16_t DISPATCH_PROPERTYGET = 0x2;

enum : VARTYPE
{
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_INT = 22,
};

struct GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using CLSID = GUID;
using IID = GUID;

SLIDES_EXPORT bool operator==(const GUID& a, const GUID& b);

SLIDES_EXPORT extern const IID IID_IDispatch;

class IDispatch;

struct VARIANT
{
    VARTYPE vt;
    union
    {
        int32_t intVal;
        BSTR bstrVal;
        IDispatch* pdispVal;
    };
};

struct DISPPARAMS
{
    VARIANT* rgvarg; // the last argument first
    uint32_t cArgs;
};

class SLIDES_EXPORT IDispatch
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // One name at a time: count must be 1.
    virtual HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, LCID lcid, DISPID* ids) = 0;
    // result may be null; an object result holds a reference for the
    // caller, a text result is the caller's to free (VariantClear).
    virtual HRESULT Invoke(DISPID id, LCID lcid, uint16_t flags, DISPPARAMS* params, VARIANT* result) = 0;

protected:
    virtual ~IDispatch() = default;
};

// Automation for the calling thread; calls nest, each CoInitialize ended by
// one CoUninitialize.
SLIDES_EXPORT HRESULT CoInitialize(void* reserved);
SLIDES_EXPORT void CoUninitialize();
// The class of a program name; CO_E_CLASSSTRING for a name that is not
// registered.
SLIDES_EXPORT HRESULT CLSIDFromProgID(const char16_t* progId, CLSID* clsid);
// A new object of the class (its dispatch interface); CO_E_NOTINITIALIZED
// on a thread without automation, REGDB_E_CLASSNOTREG for a class that is
// not registered.
SLIDES_EXPORT HRESULT CoCreateInstance(const CLSID& clsid, void* outer, uint32_t context, const IID& iid, void** out);
SLIDES_EXPORT LCID GetUserDefaultLCID();

SLIDES_EXPORT BSTR SysAllocString(const char16_t* text);
SLIDES_EXPORT void SysFreeString(BSTR text);
SLIDES_EXPORT void VariantInit(VARIANT* v);
// Frees a text, releases an object, and empties the variant.
SLIDES_EXPORT HRESULT VariantClear(VARIANT* v);

// Installing and removing the slide program: registers or forgets the
// class of "PowerPoint.Application" (registered when the library loads).
SLIDES_EXPORT HRESULT DllRegisterServer();
SLIDES_EXPORT HRESULT DllUnregisterServer();
} // namespace slides
