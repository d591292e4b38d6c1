#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

class UFontManager;

// A font request: face name, size, style flags and the few rendering
// settings that every text-drawing caller passes around by value. The UI
// font groups hand out two of them per group (one for ASCII text, one for
// extended text) and the font manager turns them into installed drivers.
class ZUF_BASE_EXPORT UFontAttribute
{
public:
    // Bits read by the font manager when it looks a face up: 1 or 4 searches
    // outline faces first, 2 grid fonts first; an attribute with none of the
    // three bits is never searched.
    enum UFontSelStrategy : int32_t
    {
        OUTLINE_FIRST = 1,
        GRID_FIRST = 2,
        OUTLINE_FIRST_TOO = 4
    };

    UFontAttribute();
    UFontAttribute(const std::string& name, int32_t size, bool bold, bool italic, bool underline, bool strikeout,
                   bool outline);
    UFontAttribute(const std::string& name, int32_t size, bool bold, bool italic, bool underline, bool strikeout,
                   bool outline, int32_t gray);
    UFontAttribute(const std::string& name, int32_t size, bool bold, bool italic, bool underline, bool strikeout,
                   bool outline, int32_t gray, int32_t extraspan, int32_t yoffset);
    UFontAttribute(const UFontAttribute& other) = default;
    UFontAttribute& operator=(const UFontAttribute& other) = default;

    void SetStrategy(UFontSelStrategy value) { strategy = value; }

    std::string fontname;
    // Filled by nobody, but copied and compared like every other field.
    std::string auxname;
    int32_t size;
    bool bold;
    bool italic;
    bool underline;
    bool strikeout;
    bool outline;
    int32_t gray;
    int32_t extraspan;
    int32_t yoffset;
    UFontSelStrategy strategy;

private:
    // Only the font manager compares requests (to find a driver it already
    // built); callers hand attributes over and never compare them.
    friend class UFontManager;
    friend class UFontAttributeTestAccess;

    bool operator==(const UFontAttribute& other) const;
    bool operator!=(const UFontAttribute& other) const { return !(*this == other); }
};
