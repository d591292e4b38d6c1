#pragma once

// A small preset record for the preset tests: table "PresetItem" with an
// exam mode, a probe and a name per row, its schema, and its clone.

#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "UTableDef.h"

#include <cstdint>
#include <string>

struct PresetItemData
{
    std::string strExamMode;
    std::int32_t nProbe = 0;
    std::string strName;
};

inline const UTableFieldDef kPresetItemColumns[] = {
    {"ExamModeID", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"ProbeIndex", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
inline const UTableDef kPresetItemTable = {"PresetItem", kPresetItemColumns, 3,       nullptr, 0, nullptr, nullptr,
                                           nullptr,      0,                  nullptr, nullptr, nullptr, 0};
inline constexpr const char* kCreatePresetItem =
    "CREATE TABLE PresetItem (ExamModeID TEXT, ProbeIndex INTEGER, Name TEXT);";

inline const UPersistFieldDef* PresetItemDefs()
{
    static const PresetItemData d;
    auto offset = [](const void* member) {
        return static_cast<std::int64_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&d));
    };
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kPresetItemTable, "ExamModeID", offset(&d.strExamMode), DB_STRING, true, true, -1, false,
                         "main"),
        UPersistFieldDef(&kPresetItemTable, "ProbeIndex", offset(&d.nProbe), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kPresetItemTable, "Name", offset(&d.strName), DB_STRING, true, true, -1, false, "main"),
    };
    return defs;
}

// The statement ids are per record class, as the persistence layer expects.
inline std::int32_t g_nPresetItemInsertId = -1;
inline std::int32_t g_nPresetItemUpdateId = -1;

class PresetItem : public UPersistObject
{
public:
    PresetItem() : UPersistObject(PresetItemDefs(), 3, &m_Data)
    {
        SetStmtID(&g_nPresetItemInsertId, &g_nPresetItemUpdateId);
    }
    PresetItem(std::string exam_mode, std::int32_t probe, std::string name) : PresetItem()
    {
        m_Data.strExamMode = std::move(exam_mode);
        m_Data.nProbe = probe;
        m_Data.strName = std::move(name);
    }
    UPersistObject* Clone() const override { return new PresetItem(); }

    PresetItemData m_Data;
};
