/*
 * Keeps layouts and slides in display order, with callers' positions counted from 1. Layout
 * numbers are handed out once and never change, whereas a layout's position shifts when another is
 * inserted before it.
 */
#include "SlideDeck.h"

#include <algorithm>
#include <cstddef>

SlideDeck::SlideDeck()
{
    // The master starts with one blank layout of its own.
    m_Layouts.push_back(m_nNextLayout++);
}

int SlideDeck::AddCustomLayout(int index)
{
    if (index < 1)
        return 0;
    const int layout = m_nNextLayout++;
    // Clamps to the end: with two layouts, index 9 becomes offset 2, which appends.
    const size_t at = std::min(static_cast<size_t>(index - 1), m_Layouts.size());
    m_Layouts.insert(m_Layouts.begin() + static_cast<std::ptrdiff_t>(at), layout);
    return layout;
}

bool SlideDeck::HasLayout(int layout) const
{
    return std::find(m_Layouts.begin(), m_Layouts.end(), layout) != m_Layouts.end();
}

std::shared_ptr<SlideContent> SlideDeck::AddSlide(int index, int layout)
{
    if (index < 1 || index > static_cast<int>(m_Slides.size()) + 1 || !HasLayout(layout))
        return nullptr;
    auto slide = std::make_shared<SlideContent>();
    slide->layout = layout;
    m_Slides.insert(m_Slides.begin() + (index - 1), slide);
    return slide;
}
