#pragma once

#include "HaldenExport.h"
#include "UFuncTouchPadButton.h"

#include <vector>

class UTouchPadChildToolButton;

// A function button that keeps a list of child tool buttons (widgets of
// the object tree, not owned here).
class HALDEN_EXPORT UTouchPadPageToolButton : public UFuncTouchPadButton
{
public:
    static constexpr int kType = 214;

    UTouchPadPageToolButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
    // No paste image.
    const char* GetPasteImgName() override { return ""; }

    bool AddChildToolButton(UTouchPadChildToolButton* child);
    const std::vector<UTouchPadChildToolButton*>& GetChildToolButtonList() const { return m_ChildToolButtons; }

private:
    std::vector<UTouchPadChildToolButton*> m_ChildToolButtons;
};
