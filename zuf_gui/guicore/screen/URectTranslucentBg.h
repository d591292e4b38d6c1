#pragma once

#include "URectView.h"

#include <string>

class UAbstractScreen;

// The dimmed picture a screen lays under a dialog that does not fill it:
// a view, transparent to its parent, painting one icon of the icon library
// at its top left corner. It tells the screen that keeps it when it goes,
// whoever deletes it.
class ZUF_GUI_EXPORT URectTranslucentBg : public URectView
{
public:
    URectTranslucentBg(UObject* parent, int x, int y, int width, int height, UAbstractScreen* keeper);
    ~URectTranslucentBg() override;

    const char* GetClassName() const override { return "URectTranslucentBg"; }
    void SetBgImage(const char* name) { m_BgImage = name != nullptr ? name : ""; }
    const std::string& GetBgImage() const { return m_BgImage; }
    // Nothing when the library has no icon of the name.
    void Paint(UPainter* painter) override;
    void Unkeep() { m_pKeeper = nullptr; }

private:
    std::string m_BgImage;
    UAbstractScreen* m_pKeeper;
};
