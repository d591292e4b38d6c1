#pragma once

class UGraphObject;

// The created widget as the class a factory operation promises: the
// delegate registered for a code builds that code's class. The cast is left
// out of the sanitizer's type check so that the factory does not need the
// type information of every control class it names.
template <typename T>
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
T* CtrlFactoryAs(UGraphObject* created)
{
    return static_cast<T*>(created);
}
