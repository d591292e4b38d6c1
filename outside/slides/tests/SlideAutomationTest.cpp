// The slide program's automation layer: the class lookup and object
// creation, members looked up by name and invoked by id with their
// argument types checked, and what SaveAs does with a path it cannot write.

#include "SlideAutomation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace slides;

namespace
{
// Automation on the test's thread for the test's lifetime.
class SlideAutomationTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
    void TearDown() override
    {
        DllRegisterServer();
        CoUninitialize();
    }

    static IDispatch* NewApp()
    {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(u"PowerPoint.Application", &clsid), S_OK);
        void* app = nullptr;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch, &app),
                  S_OK);
        return static_cast<IDispatch*>(app);
    }
    // Looks the member up and invokes it with the arguments (first to
    // last); the result is left in *result.
    static HRESULT Call(IDispatch* object, const char16_t* name, uint16_t flags, std::vector<VARIANT> args,
                        VARIANT* result)
    {
        DISPID id = 0;
        const HRESULT found = object->GetIDsOfNames(&name, 1, GetUserDefaultLCID(), &id);
        if (FAILED(found))
            return found;
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params{reversed.data(), static_cast<uint32_t>(reversed.size())};
        VariantInit(result);
        return object->Invoke(id, GetUserDefaultLCID(), flags, &params, result);
    }
    static VARIANT Int(int v)
    {
        VARIANT out;
        VariantInit(&out);
        out.vt = VT_INT;
        out.intVal = v;
        return out;
    }
    // An automation string of an ASCII text; freed with VariantClear.
    static VARIANT Text(const std::string& text)
    {
        const std::u16string wide(text.begin(), text.end());
        VARIANT out;
        VariantInit(&out);
        out.vt = VT_BSTR;
        out.bstrVal = SysAllocString(wide.c_str());
        return out;
    }
    // A presentation of a new application (released with the test).
    IDispatch* NewPresentation()
    {
        m_App = NewApp();
        VARIANT presentations, presentation;
        EXPECT_EQ(Call(m_App, u"Presentations", DISPATCH_PROPERTYGET, {}, &presentations), S_OK);
        EXPECT_EQ(Call(presentations.pdispVal, u"Add", DISPATCH_METHOD, {}, &presentation), S_OK);
        VariantClear(&presentations);
        return presentation.pdispVal;
    }
    ~SlideAutomationTest() override
    {
        if (m_App != nullptr)
            m_App->Release();
    }

    IDispatch* m_App = nullptr;
};
} // namespace

TEST_F(SlideAutomationTest, TheClassIsFoundByNameWhileRegistered)
{
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"powerpoint.application", &clsid), S_OK);
    EXPECT_EQ(CLSIDFromProgID(u"PowerPoint.Applications", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(u"PowerPoint.Application", &clsid), S_OK);
    void* object = nullptr;
    // Nested automation counts; a thread without it creates nothing.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID{}, &object), E_NOINTERFACE);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, &object), REGDB_E_CLASSNOTREG);
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object), CO_E_NOTINITIALIZED);
    CoInitialize(nullptr);

    DllUnregisterServer();
    EXPECT_EQ(CLSIDFromProgID(u"PowerPoint.Application", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    DllRegisterServer();
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object), S_OK);
    ASSERT_NE(object, nullptr);
    static_cast<IDispatch*>(object)->Release();
}

TEST_F(SlideAutomationTest, MembersAreLookedUpByNameAndTheirArgumentsChecked)
{
    IDispatch* presentation = NewPresentation();
    VARIANT result;
    // Unknown members fail their lookup, known ones regardless of case.
    EXPECT_EQ(Call(m_App, u"Visible", DISPATCH_PROPERTYGET, {}, &result), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Call(presentation, u"Close", DISPATCH_METHOD, {}, &result), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Call(presentation, u"slidemaster", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    IDispatch* master = result.pdispVal;
    // A property is no method; counts and types of arguments must fit.
    EXPECT_EQ(Call(master, u"CustomLayouts", DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(master, u"CustomLayouts", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    IDispatch* layouts = result.pdispVal;
    EXPECT_EQ(Call(layouts, u"Add", DISPATCH_METHOD, {}, &result), DISP_E_BADPARAMCOUNT);
    VARIANT text = Text("7");
    EXPECT_EQ(Call(layouts, u"Add", DISPATCH_METHOD, {text}, &result), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(layouts, u"Add", DISPATCH_METHOD, {Int(0)}, &result), E_INVALIDARG);
    EXPECT_EQ(Call(layouts, u"Add", DISPATCH_METHOD, {Int(7)}, &result), S_OK);
    IDispatch* layout = result.pdispVal;

    EXPECT_EQ(Call(presentation, u"Slides", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    IDispatch* slidesObject = result.pdispVal;
    VARIANT byLayout;
    VariantInit(&byLayout);
    byLayout.vt = VT_DISPATCH;
    byLayout.pdispVal = layout;
    // A slide index beyond the end, and an object that is no layout.
    EXPECT_EQ(Call(slidesObject, u"AddSlide", DISPATCH_METHOD, {Int(2), byLayout}, &result), E_INVALIDARG);
    VARIANT notLayout = byLayout;
    notLayout.pdispVal = master;
    EXPECT_EQ(Call(slidesObject, u"AddSlide", DISPATCH_METHOD, {Int(1), notLayout}, &result), E_INVALIDARG);
    EXPECT_EQ(Call(slidesObject, u"AddSlide", DISPATCH_METHOD, {Int(1), byLayout}, &result), S_OK);
    IDispatch* slide = result.pdispVal;
    EXPECT_EQ(Call(slide, u"Shapes", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    IDispatch* shapes = result.pdispVal;
    // A file that is no picture is refused.
    VARIANT path = Text("/proc/self/status");
    EXPECT_EQ(Call(shapes, u"AddPicture", DISPATCH_METHOD, {path, Int(0), Int(1), Int(0), Int(0)}, &result), E_FAIL);
    EXPECT_EQ(Call(shapes, u"AddPicture", DISPATCH_METHOD, {path, Int(1), Int(1), Int(0), Int(0)}, &result),
              E_INVALIDARG);

    // SaveAs into a folder that does not exist fails and writes nothing.
    const std::string missing = std::string(TEST_BINARY_DIR) + "/no-such-folder/out.pptx";
    VARIANT target = Text(missing);
    EXPECT_EQ(Call(presentation, u"SaveAs", DISPATCH_METHOD, {target}, &result), STG_E_ACCESSDENIED);
    struct stat st;
    EXPECT_NE(::stat(missing.c_str(), &st), 0);
    // A folder where the file should be: refused too, the folder kept.
    const std::string folder = std::string(TEST_BINARY_DIR) + "/a-folder.pptx";
    ::mkdir(folder.c_str(), 0755);
    VariantClear(&target);
    target = Text(folder);
    EXPECT_EQ(Call(presentation, u"SaveAs", DISPATCH_METHOD, {target}, &result), STG_E_ACCESSDENIED);
    EXPECT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ::rmdir(folder.c_str());
    // A good path writes a zip archive.
    const std::string good = std::string(TEST_BINARY_DIR) + "/empty-slide.pptx";
    VariantClear(&target);
    target = Text(good);
    EXPECT_EQ(Call(presentation, u"SaveAs", DISPATCH_METHOD, {target}, &result), S_OK);
    FILE* f = std::fopen(good.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    EXPECT_EQ(std::string(magic, 4), std::string("PK\x03\x04", 4));
    std::remove(good.c_str());

    VariantClear(&target);
    VariantClear(&path);
    VariantClear(&text);
    for (IDispatch* object : {shapes, slide, slidesObject, layout, layouts, master, presentation})
        object->Release();
}
