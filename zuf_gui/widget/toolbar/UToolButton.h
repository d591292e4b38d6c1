#pragma once

#include "UButton.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A button of a tool bar: its icon is found by a picture base name to which
// the painter adds a state suffix.
class ZUF_GUI_EXPORT UToolButton : public UButton
{
public:
    UToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UToolButton() override;

    int GetType() const override { return 43; }
    const char* GetClassName() const override { return "UToolButton"; }

    // What identifies the button on its bar: its object id.
    virtual int64_t Key() const { return GetId(); }
    // Null when none was set.
    const char* GetPicName() const { return mPicName.IsEmpty() ? nullptr : mPicName.CStr(); }
    void SetPicName(const char* name) { mPicName = name != nullptr ? name : ""; }
    int32_t GetCount() const { return mCount; }
    void SetCount(int32_t count) { mCount = count; }
    // Only animating function buttons answer true.
    virtual bool IsIconAnimating() const { return false; }

private:
    UString mPicName;
    int32_t mCount = 0;
};
