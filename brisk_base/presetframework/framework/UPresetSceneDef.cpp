#include "UPresetSceneDef.h"

#include "UPersistFieldDef.h"
#include "UPresetFrameworkTables.h"
#include "UTableDef.h"

namespace
{
const UPersistFieldDef* SceneFieldDefs()
{
    static const UPresetSceneDefData d;
    auto offset = [](const void* member) {
        return static_cast<std::int64_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&d));
    };
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&g_SceneDefTable, "Name", offset(&d.strName), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&g_SceneDefTable, "Type", offset(&d.nType), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&g_SceneDefTable, "Status", offset(&d.bUsing), DB_BOOL, true, true, -1, false, "main"),
    };
    return defs;
}

// Statement ids of the persistence layer, one pair per record class.
std::int32_t g_nSceneInsertId = -1;
std::int32_t g_nSceneUpdateId = -1;
} // namespace

const UPersistFieldDef* UPresetSceneDef::s_FieldDef = SceneFieldDefs();

UPresetSceneDef::UPresetSceneDef() : UPersistObject(SceneFieldDefs(), s_nFieldNum, &m_Data)
{
    SetStmtID(&g_nSceneInsertId, &g_nSceneUpdateId);
}

UPresetSceneDef::UPresetSceneDef(const std::string& str_name, int n_type, bool b_using) : UPresetSceneDef()
{
    m_Data.strName = str_name;
    m_Data.nType = n_type;
    m_Data.bUsing = b_using;
}

UPresetSceneDef::UPresetSceneDef(const UPresetSceneDef& other) : UPresetSceneDef()
{
    m_Data = other.m_Data;
}

UPresetSceneDef& UPresetSceneDef::operator=(const UPresetSceneDef& other)
{
    m_Data = other.m_Data;
    return *this;
}

UPresetSceneDef::~UPresetSceneDef() = default;

UPersistObject* UPresetSceneDef::Clone() const
{
    return new UPresetSceneDef(*this);
}

bool UPresetSceneDef::operator==(const UPresetSceneDef& other) const
{
    return m_Data.strName == other.m_Data.strName && m_Data.nType == other.m_Data.nType &&
           m_Data.bUsing == other.m_Data.bUsing;
}
