#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <utility>

// A name with a value, as a function tool button reports it.
class ZUF_GUI_EXPORT UFuncToolButtonValue
{
public:
    UFuncToolButtonValue() = default;
    UFuncToolButtonValue(const UString& name, int32_t value) : mName(name), mValue(value) {}
    UFuncToolButtonValue(const UFuncToolButtonValue&) = default;
    UFuncToolButtonValue& operator=(const UFuncToolButtonValue&) = default;
    // A move leaves the source's name empty.
    UFuncToolButtonValue(UFuncToolButtonValue&& other) noexcept : mName(other.mName), mValue(other.mValue)
    {
        other.mName = UString();
    }
    UFuncToolButtonValue& operator=(UFuncToolButtonValue&& other) noexcept
    {
        if (this != &other)
        {
            mName = other.mName;
            mValue = other.mValue;
            other.mName = UString();
        }
        return *this;
    }
    virtual ~UFuncToolButtonValue();

    const UString& GetName() const { return mName; }
    int32_t GetValue() const { return mValue; }

private:
    UString mName;
    int32_t mValue = 0;
};
