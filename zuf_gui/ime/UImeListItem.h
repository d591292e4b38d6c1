#pragma once

#include "ZufGuiExport.h"

#include <string>

// One entry of a state's list of input methods: the method, the method to
// use instead when this one is the pass-through (0) and English is asked
// for, and a kind and name that only count for equality.
struct ZUF_GUI_EXPORT UImeListItem
{
    int mMethod = 22;
    int mFallbackMethod = 22;
    int mKind = 2;
    std::string mName;

    UImeListItem() = default;
    UImeListItem(int method, int fallback, int kind, std::string name = std::string())
        : mMethod(method), mFallbackMethod(fallback), mKind(kind), mName(std::move(name))
    {
    }
    bool operator==(const UImeListItem& other) const
    {
        return mMethod == other.mMethod && mFallbackMethod == other.mFallbackMethod && mKind == other.mKind &&
               mName == other.mName;
    }
    bool operator!=(const UImeListItem& other) const { return !(*this == other); }
};
