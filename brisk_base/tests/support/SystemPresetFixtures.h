#pragma once

// The system values of the preset tests: one definition of each of the
// eight item types, and a service factory that makes the system database
// service over them (with the manager as its parent).

#include "UPresetItemDef.h"
#include "UPresetServiceFactory.h"
#include "USystemDBService.h"

#include <iterator>
#include <vector>

// Every item takes part in the default transfer group (16) but the float
// (group 1 only) and the character array (groups 1 and 16), so that a
// transfer by group leaves some rows out.
inline const UPresetItemDef kSystemItemDefs[] = {
    {101, DB_BOOL, "Flag", 16, 1},
    {102, DB_SHORT, "Short", 16, -3},
    {103, DB_INT, "Int", 16, 42},
    {104, DB_FLOAT, "Float", 1, 1.5},
    {105, DB_DOUBLE, "Double", 16, 2.25},
    {106, DB_STRING, "Text", 16, "Auto"},
    {107, DB_CHAR_ARRAY, "Chars", 17, "Name"},
    {108, DB_BLOB, "Blob", 16},
};
inline constexpr int kSystemItemDefCount = static_cast<int>(std::size(kSystemItemDefs));

// Makes the system service, optionally after other services of the test.
class SystemServiceFactory : public UPresetServiceFactory
{
public:
    explicit SystemServiceFactory(int n_type = 0) : m_nType(n_type) {}
    void CreateServices(std::vector<UPresetService*>& out, UObject* p_parent) override
    {
        out.push_back(new USystemDBService(p_parent, USystemDBService::s_nObjectId, kSystemItemDefs,
                                           kSystemItemDefCount, m_nType));
    }

private:
    int m_nType;
};
