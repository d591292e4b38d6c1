#include "UMultiText.h"

namespace
{
// The wrapped text's inset from the widget's edges.
constexpr int kMultiTextHMargin = 6;
constexpr int kMultiTextVMargin = 4;
} // namespace

UMultiText::UMultiText(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_nFontColor(0),
      m_nHMargin(kMultiTextHMargin),
      m_nVMargin(kMultiTextVMargin)
{
    InitTextLeftMargin(kMultiTextHMargin);
    SetTextVMargin(kMultiTextVMargin);
}

UMultiText::~UMultiText() = default;
