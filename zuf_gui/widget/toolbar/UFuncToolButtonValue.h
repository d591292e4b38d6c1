#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <utility>

// A name with a value, as a function tool button reports it. A function's
// output message carries one to its buttons: the name is the new picture
// key, the tip (when set) the button's new tip.
class ZUF_GUI_EXPORT UFuncToolButtonValue
{
public:
    UFuncToolButtonValue() = default;
    UFuncToolButtonValue(const UString& name, int32_t value) : mName(name), mValue(value) {}
    UFuncToolButtonValue(const UFuncToolButtonValue&) = default;
    UFuncToolButtonValue& operator=(const UFuncToolButtonValue&) = default;
    // A move leaves the source's name empty.
    UFuncToolButtonValue(UFuncToolButtonValue&& other) noexcept
        : mName(other.mName), mValue(other.mValue), mTip(other.mTip), mHasTip(other.mHasTip)
    {
        other.mName = UString();
    }
    UFuncToolButtonValue& operator=(UFuncToolButtonValue&& other) noexcept
    {
        if (this != &other)
        {
            mName = other.mName;
            mValue = other.mValue;
            mTip = other.mTip;
            mHasTip = other.mHasTip;
            other.mName = UString();
        }
        return *this;
    }
    virtual ~UFuncToolButtonValue();

    const UString& GetName() const { return mName; }
    int32_t GetValue() const { return mValue; }
    // Null until a tip is set.
    const char* GetTip() const { return mHasTip ? mTip.CStr() : nullptr; }
    void SetTip(const char* tip)
    {
        mHasTip = tip != nullptr;
        mTip = tip != nullptr ? tip : "";
    }

private:
    UString mName;
    int32_t mValue = 0;
    UString mTip;
    bool mHasTip = false;
};
