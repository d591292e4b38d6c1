/*
 * Holds the exposed region, corner settings, transparency flag and layout strategy that a
 * URectView creates and deletes with itself.
 */
#pragma once

#include "URegion.h"

class UAutoLayoutStrategy;
class URectView;

// The state a rectangular view adds to the graphic object's.
class URectViewPrivate
{
public:
    explicit URectViewPrivate(URectView* owner) : m_pOwner(owner) {}
    virtual ~URectViewPrivate();
    // Not copyable: two copies would both delete the same strategy.
    URectViewPrivate(const URectViewPrivate&) = delete;
    URectViewPrivate& operator=(const URectViewPrivate&) = delete;

    URectView* m_pOwner;
    URegion m_ExposedRegion;
    UAutoLayoutStrategy* m_pLayoutStrategy = nullptr; // owned
    bool m_bTransparentToParent = false;
    int m_nCornerLongRadius = 0;
    int m_nCornerShortRadius = 0;
    bool m_bCornerEnable[4] = {false, false, false, false};
    bool m_bHasCorner = false;
};
