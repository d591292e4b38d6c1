#pragma once

#include "ZufGuiExport.h"

#include <map>

class UParamToStr;

// The process-wide registry of the objects that turn a parameter function's
// value into display text, by function id. It owns none of them.
class ZUF_GUI_EXPORT UParamToStrManager
{
public:
    static UParamToStrManager* Instance();

    UParamToStrManager(const UParamToStrManager&) = default;
    UParamToStrManager& operator=(const UParamToStrManager&) = default;
    virtual ~UParamToStrManager();

    // Stores or replaces the entry; a null object is reported and not stored.
    void Register(int funcId, UParamToStr* pts);
    // Null for an id without an entry.
    UParamToStr* GetParamToStr(int funcId) const;
    // For test programs: forgets every entry.
    void Clear() { mParamToStrs.clear(); }

private:
    UParamToStrManager() = default;

    std::map<int, UParamToStr*> mParamToStrs;
};
