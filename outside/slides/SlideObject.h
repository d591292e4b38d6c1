#pragma once

#include "SlideAutomation.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SlideDeck;
struct SlideContent;

// One object of the slide program's object model: a reference-counted
// dispatch interface whose members are looked up by name (regardless of
// case) and invoked by id. What it stands for (the deck, a slide, a
// layout) is kept with it, so that arguments naming other objects of the
// model can be checked. SlideObjectModel makes the objects of each kind.
class SlideObject : public slides::IDispatch
{
public:
    enum Kind
    {
        Application,
        Presentations,
        Presentation,
        Master,
        CustomLayouts,
        CustomLayout,
        Slides,
        Slide,
        Shapes,
        Picture,
    };

    // The arguments first to last; the result to fill (already empty).
    using Handler = std::function<slides::HRESULT(const std::vector<slides::VARIANT>& args, slides::VARIANT* result)>;

    explicit SlideObject(Kind kind) : m_Kind(kind) {}

    // A member that is invoked with one of the flags (a method or a
    // property read) and exactly argumentCount arguments.
    void AddMember(const std::u16string& name, uint16_t flags, size_t argumentCount, Handler handler);

    slides::ULONG AddRef() override;
    slides::ULONG Release() override;
    slides::HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, slides::LCID lcid,
                                  slides::DISPID* ids) override;
    slides::HRESULT Invoke(slides::DISPID id, slides::LCID lcid, uint16_t flags, slides::DISPPARAMS* params,
                           slides::VARIANT* result) override;

    Kind GetKind() const { return m_Kind; }

    std::shared_ptr<SlideDeck> deck;
    std::shared_ptr<SlideContent> slide;
    int layout = 0;

private:
    struct Member
    {
        std::u16string name;
        uint16_t flags;
        size_t argumentCount;
        Handler handler;
    };

    Kind m_Kind;
    std::atomic<slides::ULONG> m_nRefs{1};
    std::vector<Member> m_Members;
};
