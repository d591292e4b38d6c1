#include "DoTrans.h"

#include "CPresentationItem.h"
#include "CSlideItem.h"
#include "UAutomationCall.h"

using namespace slides;

namespace
{
constexpr char16_t kSlideProgram[] = u"PowerPoint.Application";

// The slide program's application object; null when it is not there.
IDispatch* StartSlideProgram()
{
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(kSlideProgram, &clsid)))
        return nullptr;
    void* app = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch, &app)))
        return nullptr;
    return static_cast<IDispatch*>(app);
}

// The slides, one per picture, and the save; the result of the export.
int BuildAndSave(CPresentationItem& presentation, const UPPTExportRequest& request, int top, int left)
{
    for (int i = 0; i < request.pictures.size(); ++i)
    {
        CSlideItem* slide = presentation.AddSlide();
        if (slide == nullptr)
            return -3;
        // A refused picture leaves its slide empty; the export goes on.
        if (slide->AddPicture(request.pictures[i], left, top) == CSlideItem::NoAddPicture)
            return -1;
    }
    // A presentation that could not be written is no success.
    return presentation.SaveAs(request.presentationPath.CStr()) ? 0 : -1;
}
} // namespace

int DoTrans(const UPPTExportRequest* request, int top, int left)
{
    CoInitialize(nullptr);
    const LCID lcid = GetUserDefaultLCID();
    IDispatch* app = StartSlideProgram();
    IDispatch* presentations = UAutomationCall::GetObject(app, u"Presentations", DISPATCH_PROPERTYGET, lcid);
    int result = -2;
    if (request != nullptr && request->pictures.size() > 0 && app != nullptr && presentations != nullptr)
    {
        IDispatch* added = UAutomationCall::GetObject(presentations, u"Add", DISPATCH_METHOD, lcid);
        if (added != nullptr)
        {
            {
                CPresentationItem presentation(added, lcid);
                result = BuildAndSave(presentation, *request, top, left);
            }
            UAutomationCall::Invoke(app, u"Quit", DISPATCH_METHOD, lcid, {}, nullptr);
        }
    }
    UAutomationCall::Release(presentations);
    UAutomationCall::Release(app);
    CoUninitialize();
    return result;
}
