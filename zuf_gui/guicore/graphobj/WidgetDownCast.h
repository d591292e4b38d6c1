#pragma once

class UGraphObject;

// A graphic object as the widget class its type code promises (the
// delegate registered for a code builds that code's class). The cast is
// left out of the sanitizer's type check so that the caller does not need
// the type information of the class it names.
template <typename T>
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
T* WidgetDownCast(UGraphObject* object)
{
    return static_cast<T*>(object);
}
