#pragma once

#include "SlideAutomation.h"

#include <memory>
#include <string>

class SlideDeck;
struct SlideContent;
class SlideObject;

// Makes the objects of the slide program's object model with their
// members (see SlideAutomation.h).
class SlideObjectModel
{
public:
    // A new application object; the caller holds its one reference.
    static slides::IDispatch* NewApplication();

    // A UTF-16 text as UTF-8; unpaired surrogates become U+FFFD.
    static std::string ToUtf8(const char16_t* text);

private:
    static SlideObject* NewPresentations();
    static SlideObject* NewPresentation(const std::shared_ptr<SlideDeck>& deck);
    static SlideObject* NewMaster(const std::shared_ptr<SlideDeck>& deck);
    static SlideObject* NewCustomLayouts(const std::shared_ptr<SlideDeck>& deck);
    static SlideObject* NewSlides(const std::shared_ptr<SlideDeck>& deck);
    static SlideObject* NewSlide(const std::shared_ptr<SlideDeck>& deck, const std::shared_ptr<SlideContent>& slide);
    static SlideObject* NewShapes(const std::shared_ptr<SlideDeck>& deck, const std::shared_ptr<SlideContent>& slide);

    static bool IntArg(const slides::VARIANT& v, int& out);
    static bool TextArg(const slides::VARIANT& v, std::string& out);
    static void SetObject(slides::VARIANT* result, slides::IDispatch* object);
};
