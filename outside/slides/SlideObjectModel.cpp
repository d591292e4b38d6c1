/*
 * Builds the automation object tree behind the slide program: application, presentations,
 * presentation, then master and layouts, or slides, shapes and pictures. Reading a property makes
 * a new SlideObject instead of returning a stored one, so two reads give different objects over
 * the same data. That data is one SlideDeck per presentation, which the member lambdas hold by
 * shared_ptr, so a child object stays usable after its parent is released. A script has to add a
 * custom layout before a slide and a slide before a picture; SaveAs writes whatever the deck holds
 * at that moment.
 */
#include "SlideObjectModel.h"

#include "PptxWriter.h"
#include "SlideDeck.h"
#include "SlideObject.h"

using namespace slides;

namespace
{
using Args = std::vector<VARIANT>;
} // namespace

// A null pointer gives an empty string, and the text ends at the first zero unit.
std::string SlideObjectModel::ToUtf8(const char16_t* text)
{
    std::string out;
    for (const char16_t* p = text; p != nullptr && *p != 0; ++p)
    {
        char32_t c = *p;
        // Looking at p[1] stays within the text: at the last character it is the terminating zero,
        // which fails the low surrogate test.
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
        {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of p then
            // skips the low half, which would otherwise come out again as U+FFFD.
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            // U+00E9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            // U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            // U+1F600 becomes F0 9F 98 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Nothing is converted: a string "7" is refused, and out keeps its value on failure.
bool SlideObjectModel::IntArg(const VARIANT& v, int& out)
{
    if (v.vt != VT_INT && v.vt != VT_I4)
        return false;
    out = v.intVal;
    return true;
}

bool SlideObjectModel::TextArg(const VARIANT& v, std::string& out)
{
    // A null BSTR is refused here, not taken as an empty text.
    if (v.vt != VT_BSTR || v.bstrVal == nullptr)
        return false;
    out = ToUtf8(v.bstrVal);
    return true;
}

// Hands over the object's first reference without adding one, so the caller's single Release
// balances the new in the factory.
void SlideObjectModel::SetObject(VARIANT* result, IDispatch* object)
{
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
}

IDispatch* SlideObjectModel::NewApplication()
{
    auto* app = new SlideObject(SlideObject::Application);
    app->AddMember(u"Presentations", DISPATCH_PROPERTYGET, 0, [](const Args&, VARIANT* result) {
        SetObject(result, NewPresentations());
        return S_OK;
    });
    // Accepted but without effect: presentations made earlier keep working through their own
    // references.
    app->AddMember(u"Quit", DISPATCH_METHOD, 0, [](const Args&, VARIANT*) { return S_OK; });
    return app;
}

SlideObject* SlideObjectModel::NewPresentations()
{
    auto* presentations = new SlideObject(SlideObject::Presentations);
    presentations->AddMember(u"Add", DISPATCH_METHOD, 0, [](const Args&, VARIANT* result) {
        // Each call starts a separate deck, which is what later tells one presentation's layouts
        // from another's.
        SetObject(result, NewPresentation(std::make_shared<SlideDeck>()));
        return S_OK;
    });
    return presentations;
}

SlideObject* SlideObjectModel::NewPresentation(const std::shared_ptr<SlideDeck>& deck)
{
    auto* presentation = new SlideObject(SlideObject::Presentation);
    presentation->deck = deck;
    presentation->AddMember(u"Slides", DISPATCH_PROPERTYGET, 0, [deck](const Args&, VARIANT* result) {
        SetObject(result, NewSlides(deck));
        return S_OK;
    });
    presentation->AddMember(u"SlideMaster", DISPATCH_PROPERTYGET, 0, [deck](const Args&, VARIANT* result) {
        SetObject(result, NewMaster(deck));
        return S_OK;
    });
    presentation->AddMember(u"SaveAs", DISPATCH_METHOD, 1, [deck](const Args& args, VARIANT*) {
        std::string path;
        // An empty path gets the same error as an argument of the wrong type.
        if (!TextArg(args[0], path) || path.empty())
            return DISP_E_TYPEMISMATCH;
        // Every failed write is reported with this one code, be it a missing folder or a folder in
        // the file's place.
        return PptxWriter::Write(*deck, path) ? S_OK : STG_E_ACCESSDENIED;
    });
    return presentation;
}

SlideObject* SlideObjectModel::NewMaster(const std::shared_ptr<SlideDeck>& deck)
{
    auto* master = new SlideObject(SlideObject::Master);
    master->deck = deck;
    master->AddMember(u"CustomLayouts", DISPATCH_PROPERTYGET, 0, [deck](const Args&, VARIANT* result) {
        SetObject(result, NewCustomLayouts(deck));
        return S_OK;
    });
    return master;
}

SlideObject* SlideObjectModel::NewCustomLayouts(const std::shared_ptr<SlideDeck>& deck)
{
    auto* layouts = new SlideObject(SlideObject::CustomLayouts);
    layouts->deck = deck;
    layouts->AddMember(u"Add", DISPATCH_METHOD, 1, [deck](const Args& args, VARIANT* result) {
        int index = 0;
        if (!IntArg(args[0], index))
            return DISP_E_TYPEMISMATCH;
        // Zero means that the deck refused the index; any other number identifies the layout in
        // this deck and is handed back to it by AddSlide.
        const int number = deck->AddCustomLayout(index);
        if (number == 0)
            return E_INVALIDARG;
        // The layout object has no members of its own. It only carries its deck and number to
        // AddSlide.
        auto* layout = new SlideObject(SlideObject::CustomLayout);
        layout->deck = deck;
        layout->layout = number;
        SetObject(result, layout);
        return S_OK;
    });
    return layouts;
}

SlideObject* SlideObjectModel::NewSlides(const std::shared_ptr<SlideDeck>& deck)
{
    auto* slidesObject = new SlideObject(SlideObject::Slides);
    slidesObject->deck = deck;
    slidesObject->AddMember(u"AddSlide", DISPATCH_METHOD, 2, [deck](const Args& args, VARIANT* result) {
        int index = 0;
        // The type is checked before pdispVal is read, since the VARIANT's values share storage.
        if (!IntArg(args[0], index) || args[1].vt != VT_DISPATCH)
            return DISP_E_TYPEMISMATCH;
        // The layout must be one of this presentation's.
        const auto* layout = dynamic_cast<const SlideObject*>(args[1].pdispVal);
        // The cast alone is not enough: a master is a SlideObject too, so the kind is compared as
        // well. A null pointer also ends here, because its cast gives null.
        if (layout == nullptr || layout->GetKind() != SlideObject::CustomLayout || layout->deck != deck)
            return E_INVALIDARG;
        // Positions count from 1: in an empty deck 1 is accepted, while 2 gives no slide.
        std::shared_ptr<SlideContent> slide = deck->AddSlide(index, layout->layout);
        if (!slide)
            return E_INVALIDARG;
        SetObject(result, NewSlide(deck, slide));
        return S_OK;
    });
    return slidesObject;
}

SlideObject* SlideObjectModel::NewSlide(const std::shared_ptr<SlideDeck>& deck,
                                        const std::shared_ptr<SlideContent>& slide)
{
    auto* object = new SlideObject(SlideObject::Slide);
    object->deck = deck;
    object->slide = slide;
    object->AddMember(u"Shapes", DISPATCH_PROPERTYGET, 0, [deck, slide](const Args&, VARIANT* result) {
        SetObject(result, NewShapes(deck, slide));
        return S_OK;
    });
    return object;
}

SlideObject* SlideObjectModel::NewShapes(const std::shared_ptr<SlideDeck>& deck,
                                         const std::shared_ptr<SlideContent>& slide)
{
    auto* shapes = new SlideObject(SlideObject::Shapes);
    shapes->deck = deck;
    shapes->slide = slide;
    // FileName, LinkToFile, SaveWithDocument, Left, Top. The picture is
    // always embedded: linking to the file is refused.
    shapes->AddMember(u"AddPicture", DISPATCH_METHOD, 5, [slide](const Args& args, VARIANT* result) {
        std::string path;
        int link = 0, save = 0, left = 0, top = 0;
        // All five types are checked before the file is opened.
        if (!TextArg(args[0], path) || !IntArg(args[1], link) || !IntArg(args[2], save) || !IntArg(args[3], left) ||
            !IntArg(args[4], top))
            return DISP_E_TYPEMISMATCH;
        if (link != 0 || save == 0)
            return E_INVALIDARG;
        SlidePicture picture;
        // Loading comes before the slide is touched, so a refused file leaves its pictures as they
        // were.
        if (!picture.Load(path))
            return E_FAIL;
        picture.left = left;
        picture.top = top;
        slide->pictures.push_back(std::move(picture));
        auto* object = new SlideObject(SlideObject::Picture);
        object->slide = slide;
        SetObject(result, object);
        return S_OK;
    });
    return shapes;
}
