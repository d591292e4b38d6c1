#pragma once

#include "SlidePicture.h"

#include <memory>
#include <string>
#include <vector>

// One slide: the custom layout it was made with and its pictures in the
// order they were placed.
struct SlideContent
{
    int layout = 0;
    std::vector<SlidePicture> pictures;
};

// The presentation a Presentations.Add makes: its master's custom layouts
// (by number, in their order) and its slides.
class SlideDeck
{
public:
    SlideDeck();

    // A new custom layout at position index (from 1; a position past the
    // end appends it); its number, or 0 for a position below 1.
    int AddCustomLayout(int index);
    bool HasLayout(int layout) const;
    // A new slide at position index (1 to count + 1) made with a layout of
    // this deck; null otherwise.
    std::shared_ptr<SlideContent> AddSlide(int index, int layout);

    const std::vector<int>& Layouts() const { return m_Layouts; }
    const std::vector<std::shared_ptr<SlideContent>>& Slides() const { return m_Slides; }

private:
    std::vector<int> m_Layouts;
    int m_nNextLayout = 1;
    std::vector<std::shared_ptr<SlideContent>> m_Slides;
};
