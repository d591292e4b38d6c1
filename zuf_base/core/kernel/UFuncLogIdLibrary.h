#pragma once

#include "UString.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <map>

// One row of a program's table of log names for function ids.
struct UStaticFuncId2NameItem
{
    int32_t funcId;
    UString name;
};

// The names under which the operation log records function ids.
class ZUF_BASE_EXPORT UFuncLogIdLibrary
{
public:
    static UFuncLogIdLibrary* GetInstance();

    UFuncLogIdLibrary();
    UFuncLogIdLibrary(const UFuncLogIdLibrary& other);
    UFuncLogIdLibrary(UFuncLogIdLibrary&& other) noexcept;
    UFuncLogIdLibrary& operator=(const UFuncLogIdLibrary& other);
    UFuncLogIdLibrary& operator=(UFuncLogIdLibrary&& other) noexcept;
    ~UFuncLogIdLibrary();

    // Enters every row; a later row with the same id replaces the earlier
    // name. Entries of earlier calls stay.
    void Initiate(int count, const UStaticFuncId2NameItem* items);
    // The name of the id, or an empty string.
    UString GetLogName(int funcId) const;

private:
    std::map<int, UString> m_Names;
};
