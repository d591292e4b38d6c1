#include "UGlyphContainer.h"

#include "UException.h"
#include "UGlyphVisitor.h"

#include <algorithm>

UGlyphContainer::UGlyphContainer(UGlyphContainer* parent) : UGlyph(parent)
{
}

UGlyphContainer::~UGlyphContainer()
{
    while (!m_Children.empty())
    {
        UGlyph* child = m_Children.front();
        delete child;
        // A child listed here but parented elsewhere (AddChild does not
        // check) leaves its entry behind; drop it so the walk ends.
        if (!m_Children.empty() && m_Children.front() == child)
            m_Children.pop_front();
    }
}

void UGlyphContainer::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitContainer(this);
}

void UGlyphContainer::AddChild(UGlyph* child)
{
    m_Children.push_back(child);
}

void UGlyphContainer::RemoveChild(UGlyph* child)
{
    const auto found = std::find(m_Children.begin(), m_Children.end(), child);
    if (found == m_Children.end())
    {
        ZUF_ASSERT(false);
        return;
    }
    m_Children.erase(found);
}
