// The presentation and slide items against recording dispatch objects:
// which members they call, with which arguments in which order, and what
// they answer when a member is missing or fails.

#include "CPresentationItem.h"
#include "CSlideItem.h"
#include "SlideAutomation.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace slides;

namespace
{
// One call a recording object received: the member, the flags and the
// arguments first to last (ints as numbers, texts as text, objects as
// "object").
struct SiCall
{
    std::string member;
    uint16_t flags;
    std::vector<std::string> args;
};

std::string SiNarrow(const char16_t* text)
{
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
        out += static_cast<char>(*text);
    return out;
}

// A dispatch object with the members it is given; each answers with what
// its function makes (S_OK and nothing by default). Calls go to a shared
// log; the object counts its own references.
class SiRecorder : public IDispatch
{
public:
    using Answer = std::function<HRESULT(VARIANT* result)>;

    SiRecorder(std::string name, std::vector<SiCall>* log) : m_Name(std::move(name)), m_pLog(log) {}

    void Member(const std::string& name, Answer answer = nullptr) { m_Members.push_back({name, std::move(answer)}); }
    // An answer that hands out the object (one more reference).
    static Answer Gives(SiRecorder* object)
    {
        return [object](VARIANT* result) {
            object->AddRef();
            result->vt = VT_DISPATCH;
            result->pdispVal = object;
            return S_OK;
        };
    }
    static HRESULT Fails(VARIANT*) { return E_FAIL; }

    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t, LCID, DISPID* ids) override
    {
        const std::string name = SiNarrow(names[0]);
        for (size_t i = 0; i < m_Members.size(); ++i)
            if (m_Members[i].first == name)
            {
                ids[0] = static_cast<DISPID>(i + 1);
                return S_OK;
            }
        m_pLog->push_back({m_Name + ".lookup " + name, 0, {}});
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID id, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result) override
    {
        SiCall call{m_Name + "." + m_Members[static_cast<size_t>(id - 1)].first, flags, {}};
        for (uint32_t i = params->cArgs; i > 0; --i)
        {
            const VARIANT& v = params->rgvarg[i - 1];
            call.args.push_back(v.vt == VT_INT    ? std::to_string(v.intVal)
                                : v.vt == VT_BSTR ? SiNarrow(v.bstrVal)
                                                  : (v.vt == VT_DISPATCH ? "object" : "?"));
        }
        m_pLog->push_back(call);
        if (result != nullptr)
            VariantInit(result);
        const Answer& answer = m_Members[static_cast<size_t>(id - 1)].second;
        return answer ? answer(result) : S_OK;
    }

    ULONG refs = 1;

private:
    std::string m_Name;
    std::vector<SiCall>* m_pLog;
    std::vector<std::pair<std::string, Answer>> m_Members;
};

// A presentation with its collections, a layout, a slide with its shapes
// and a picture, all recording into one log.
class SlideItemsTest : public ::testing::Test
{
protected:
    SlideItemsTest()
    {
        presentation.Member("SlideMaster", SiRecorder::Gives(&master));
        presentation.Member("Slides", SiRecorder::Gives(&slidesObject));
        presentation.Member("SaveAs");
        master.Member("CustomLayouts", SiRecorder::Gives(&layouts));
        layouts.Member("Add", SiRecorder::Gives(&layout));
        slidesObject.Member("AddSlide", SiRecorder::Gives(&slide));
        slide.Member("Shapes", SiRecorder::Gives(&shapes));
        shapes.Member("AddPicture", SiRecorder::Gives(&picture));
    }
    std::vector<std::string> Members() const
    {
        std::vector<std::string> out;
        for (const SiCall& c : log)
            out.push_back(c.member);
        return out;
    }
    // Every object's references are back to the one it started with.
    void ExpectAllReleased()
    {
        for (SiRecorder* o : {&master, &slidesObject, &layouts, &layout, &slide, &shapes, &picture})
            EXPECT_EQ(o->refs, 1u);
    }

    std::vector<SiCall> log;
    SiRecorder presentation{"presentation", &log}, master{"master", &log}, slidesObject{"slides", &log},
        layouts{"layouts", &log}, layout{"layout", &log}, slide{"slide", &log}, shapes{"shapes", &log},
        picture{"picture", &log};
};
} // namespace

TEST_F(SlideItemsTest, SlidesArePlacedAtTheEndWithANewLayoutAndPicturesAsked)
{
    presentation.AddRef(); // the item takes over one reference
    {
        CPresentationItem item(&presentation, GetUserDefaultLCID());
        for (int n = 1; n <= 2; ++n)
        {
            CSlideItem* added = item.AddSlide();
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(item.GetSlideCount(), n);
            EXPECT_EQ(added->AddPicture("/pictures/a.png", 20, 10), CSlideItem::PicturePlaced);
            EXPECT_EQ(added->GetContentCount(), 1);
        }
        EXPECT_TRUE(item.SaveAs("/out/deck.pptx"));
        // The layout is given back as soon as its slide exists.
        EXPECT_EQ(layout.refs, 1u);
    }
    const std::vector<std::string> oneSlide = {"layouts.Add", "slides.AddSlide", "slide.Shapes", "shapes.AddPicture"};
    std::vector<std::string> expected = {"presentation.SlideMaster", "presentation.Slides", "master.CustomLayouts"};
    for (int n = 0; n < 2; ++n)
        expected.insert(expected.end(), oneSlide.begin(), oneSlide.end());
    expected.push_back("presentation.SaveAs");
    EXPECT_EQ(Members(), expected);
    // Arguments first to last: the layout at 7; the slide index counts up
    // from 1 with the layout object; the picture's path, not linked (0),
    // saved with the document (1), left, top; the presentation's path.
    EXPECT_EQ(log[3].args, (std::vector<std::string>{"7"}));
    EXPECT_EQ(log[3].flags, DISPATCH_METHOD);
    EXPECT_EQ(log[4].args, (std::vector<std::string>{"1", "object"}));
    EXPECT_EQ(log[8].args, (std::vector<std::string>{"2", "object"}));
    EXPECT_EQ(log[5].flags, DISPATCH_PROPERTYGET);
    EXPECT_EQ(log[6].args, (std::vector<std::string>{"/pictures/a.png", "0", "1", "20", "10"}));
    EXPECT_EQ(log.back().args, (std::vector<std::string>{"/out/deck.pptx"}));
    ExpectAllReleased();
    EXPECT_EQ(presentation.refs, 1u);
}

TEST_F(SlideItemsTest, MissingOrFailingMembersAnswerAsTheExportExpects)
{
    // Without "AddPicture" on the shapes.
    {
        SiRecorder bare("shapes", &log);
        SiRecorder plainSlide("slide", &log);
        plainSlide.Member("Shapes", SiRecorder::Gives(&bare));
        plainSlide.AddRef();
        CSlideItem item(&plainSlide, GetUserDefaultLCID());
        EXPECT_EQ(item.AddPicture("/p.png", 0, 0), CSlideItem::NoAddPicture);
        EXPECT_EQ(log.back().member, "shapes.lookup AddPicture");
    }
    // A refused picture leaves the slide empty.
    {
        SiRecorder refusing("shapes", &log);
        refusing.Member("AddPicture", SiRecorder::Fails);
        SiRecorder plainSlide("slide", &log);
        plainSlide.Member("Shapes", SiRecorder::Gives(&refusing));
        plainSlide.AddRef();
        CSlideItem item(&plainSlide, GetUserDefaultLCID());
        EXPECT_EQ(item.AddPicture("/p.png", 0, 0), CSlideItem::PictureRefused);
        EXPECT_EQ(item.GetContentCount(), 0);
    }
    // A master without "CustomLayouts", or slides that refuse AddSlide:
    // no slide is added or counted.
    {
        SiRecorder noLayouts("master", &log);
        SiRecorder deck("presentation", &log);
        deck.Member("SlideMaster", SiRecorder::Gives(&noLayouts));
        deck.Member("Slides", SiRecorder::Gives(&slidesObject));
        deck.AddRef();
        CPresentationItem item(&deck, GetUserDefaultLCID());
        EXPECT_EQ(item.AddSlide(), nullptr);
        EXPECT_EQ(item.GetSlideCount(), 0);
    }
    {
        SiRecorder refusingSlides("slides", &log);
        refusingSlides.Member("AddSlide", SiRecorder::Fails);
        SiRecorder deck("presentation", &log);
        deck.Member("SlideMaster", SiRecorder::Gives(&master));
        deck.Member("Slides", SiRecorder::Gives(&refusingSlides));
        deck.Member("SaveAs", SiRecorder::Fails);
        deck.AddRef();
        CPresentationItem item(&deck, GetUserDefaultLCID());
        EXPECT_EQ(item.AddSlide(), nullptr);
        EXPECT_EQ(item.GetSlideCount(), 0);
        // A failed save is a failure.
        EXPECT_FALSE(item.SaveAs("/out/deck.pptx"));
    }
    ExpectAllReleased();
}
