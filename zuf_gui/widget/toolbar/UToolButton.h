#pragma once

#include "UButton.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class USinglePtn;

// A button of a tool bar: its icon is found by a picture base name to which
// the painter adds a state suffix. It takes no focus and shows its tip. The
// bar counts how often an equal button (same key) was inserted.
class ZUF_GUI_EXPORT UToolButton : public UButton
{
public:
    // The border a button under the mouse shows.
    static constexpr UBorderStyle HoverBorderStyle = 4;

    UToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UToolButton() override;

    int GetType() const override { return 43; }
    const char* GetClassName() const override { return "UToolButton"; }
    // Recolours the pattern before the widget changes its state.
    void SetEnable(bool enable) override;
    // The hover border while enabled.
    void OnMouseIn(UMessage* msg) override;

    // What identifies the button on its bar: its object id.
    virtual int64_t Key() const { return GetId(); }
    // Whether the key names this button.
    virtual bool Check(long long key) const { return key == Key(); }
    // Null when none was set.
    virtual const char* GetPicName() const { return mPicName.IsEmpty() ? nullptr : mPicName.CStr(); }
    // Only animating function buttons answer true.
    virtual bool IsIconAnimating() const { return false; }
    virtual void SetSelected(bool /*selected*/) {}
    virtual bool IsSelected() const { return false; }
    // Whether the button steps a parameter (rather than running a command).
    virtual bool IsParam() { return false; }

    // Null clears the name; repaints.
    void SetPicName(const char* name);
    // A one-colour pattern (elements 6 and 7 of the array are its width and
    // height) at the left edge, centred vertically; replaces the previous
    // one. Null is reported and leaves none.
    void SetPtn(const short* bitmap);
    USinglePtn* GetPtn() const { return m_pPtn; }
    int32_t GetCount() const { return mCount; }
    void SetCount(int32_t count) { mCount = count; }

private:
    UString mPicName;
    USinglePtn* m_pPtn = nullptr; // a child
    int32_t mCount = 1;
};
