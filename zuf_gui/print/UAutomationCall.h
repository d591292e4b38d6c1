#pragma once

#include "SlideAutomation.h"

#include <vector>

// Calls on the slide program's dispatch interfaces as the slide export
// makes them: every member looked up by name first, then invoked by the id
// found, with the caller's locale. Arguments are given first to last.
class UAutomationCall
{
public:
    // The lookup's failure, or the invocation's result; result (when not
    // null) is emptied first and holds what the member gave back.
    static slides::HRESULT Invoke(slides::IDispatch* object, const char16_t* member, uint16_t flags,
                                  slides::LCID lcid, const std::vector<slides::VARIANT>& args,
                                  slides::VARIANT* result);
    // Whether the object has the member.
    static bool Lookup(slides::IDispatch* object, const char16_t* member, slides::LCID lcid);
    // The object a property read or a method gives back (one reference for
    // the caller); null when the call fails or gives no object.
    static slides::IDispatch* GetObject(slides::IDispatch* object, const char16_t* member, uint16_t flags,
                                        slides::LCID lcid, const std::vector<slides::VARIANT>& args = {});

    static slides::VARIANT Int(int value);
    static slides::VARIANT Object(slides::IDispatch* object);
    // An automation string made from a text of the process code page (the
    // caller frees it with VariantClear); an empty variant when the text
    // cannot be converted.
    static slides::VARIANT Text(const char* text);

    static void Release(slides::IDispatch*& object);
};
