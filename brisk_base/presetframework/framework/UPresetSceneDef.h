#pragma once

#include "BriskBaseExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;

// The members of a scene row, bound to the columns of SceneDef.
struct UPresetSceneDefData
{
    std::string strName;
    std::int32_t nType = 1;
    bool bUsing = false;
};

// One row of the SceneDef table: a scene's name, its type flags (0x100 for
// scenes the user added, 4096 for the default scene) and whether it is the
// scene in use.
class BRISK_BASE_EXPORT UPresetSceneDef : public UPersistObject
{
public:
    // The bindings of Name, Type and Status, in this order.
    static const UPersistFieldDef* s_FieldDef;
    static constexpr int s_nFieldNum = 3;

    UPresetSceneDef();
    UPresetSceneDef(const std::string& str_name, int n_type, bool b_using);
    UPresetSceneDef(const UPresetSceneDef& other);
    UPresetSceneDef& operator=(const UPresetSceneDef& other);
    ~UPresetSceneDef() override;

    UPersistObject* Clone() const override;

    std::string GetName() const { return m_Data.strName; }
    void SetName(const std::string& str_name) { m_Data.strName = str_name; }
    int GetType() const { return m_Data.nType; }
    void SetType(int n_type) { m_Data.nType = n_type; }
    bool IsUsing() const { return m_Data.bUsing; }
    void SetUsing(bool b_using) { m_Data.bUsing = b_using; }

    bool operator==(const UPresetSceneDef& other) const;
    // Compares the name only, exactly.
    bool operator==(const std::string& str_name) const { return m_Data.strName == str_name; }

private:
    UPresetSceneDefData m_Data;
};
