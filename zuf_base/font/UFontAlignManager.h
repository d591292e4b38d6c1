#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <utility>

class UFontAttribute;

// The baseline alignment of an ASCII and an extended font, computed once per
// pair of font ids and kept. Used under the font manager's lock.
class ZUF_BASE_EXPORT UFontAlignManager
{
public:
    UFontAlignManager() = default;
    UFontAlignManager(const UFontAlignManager&) = default;
    UFontAlignManager& operator=(const UFontAlignManager&) = default;
    virtual ~UFontAlignManager();

    // Pixels by which the extended font's baseline lies below the ASCII
    // font's; the stored value when the pair was asked for before.
    int GetAlignment(int ascId, const UFontAttribute& ascAttribute, const char* ascPath, int extId,
                     const UFontAttribute& extAttribute, const char* extPath);
    virtual int CalculateAlignment(const UFontAttribute& ascAttribute, const char* ascPath,
                                   const UFontAttribute& extAttribute, const char* extPath) = 0;

private:
    std::map<std::pair<int32_t, int32_t>, int32_t> mAlignCache;
};
