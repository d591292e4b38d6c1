#include "UFuncToolButtonForExpanded.h"

UFuncToolButtonForExpanded::UFuncToolButtonForExpanded(UObject* parent, int id, short x, short y, short width,
                                                       short height)
    : UFuncToolButton(parent, id, x, y, width, height)
{
}

UFuncToolButtonForExpanded::~UFuncToolButtonForExpanded() = default;

const char* UFuncToolButtonForExpanded::GetVisibleCaption()
{
    const char* tip = TipText();
    return tip != nullptr ? tip : "";
}
