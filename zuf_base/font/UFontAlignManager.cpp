/*
 * Computes an alignment on the first request for a pair and answers later ones from the map.
 */
#include "UFontAlignManager.h"

UFontAlignManager::~UFontAlignManager() = default;

int UFontAlignManager::GetAlignment(int ascId, const UFontAttribute& ascAttribute, const char* ascPath, int extId,
                                    const UFontAttribute& extAttribute, const char* extPath)
{
    // The order counts: (3, 7) and (7, 3) are separate entries.
    const auto key = std::make_pair(ascId, extId);
    const auto found = mAlignCache.find(key);
    if (found != mAlignCache.end())
        return found->second;
    const int alignment = CalculateAlignment(ascAttribute, ascPath, extAttribute, extPath);
    mAlignCache[key] = alignment;
    return alignment;
}
