#pragma once

#include "UFuncToolButton.h"
#include "ZufGuiExport.h"

// A function tool button as an entry of the expanding system tool bar's
// panel: it shows its tip as its caption.
class ZUF_GUI_EXPORT UFuncToolButtonForExpanded : public UFuncToolButton
{
public:
    UFuncToolButtonForExpanded(UObject* parent, int id, short x, short y, short width, short height);
    ~UFuncToolButtonForExpanded() override;

    int GetType() const override { return 47; }
    const char* GetVisibleCaption() override;
};
