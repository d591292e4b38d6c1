#pragma once

#include "BriskBaseExport.h"
#include "UPresetAssioTableInstruct.h"

#include <cstdint>
#include <string>
#include <vector>

// Kinds of key a preset table column carries. The numbers are shared with
// the measurement package's preset services and must never change.
enum PRESET_INSTRUCT_TYPE : std::int32_t
{
    PRESET_INSTRUCT_APP_FIELD = 1,
    PRESET_INSTRUCT_EXAM_MODE = 2,
    PRESET_INSTRUCT_PARENT_EXAM_MODE = 3,
    PRESET_INSTRUCT_SOURCE_EXAM_MODE = 4,
    PRESET_INSTRUCT_PROBE = 5,
    PRESET_INSTRUCT_IP = 6,
    PRESET_INSTRUCT_SCENE = 7,
    PRESET_INSTRUCT_KEY_LIST = 8,
    PRESET_INSTRUCT_NONE = 10,
};

// Says which column of a preset table carries one kind of key, or (key list)
// which columns together identify a row, and which associated tables hang
// off the table. Instructions compare by their type alone.
class BRISK_BASE_EXPORT UPresetTableInstruct
{
public:
    UPresetTableInstruct() = default;
    UPresetTableInstruct(std::int32_t n_type, std::string str_key_field);
    UPresetTableInstruct(std::int32_t n_type, std::string str_key_field,
                         std::vector<UPresetAssioTableInstruct> vec_assio);
    // A key-list instruction: the key field stays empty.
    UPresetTableInstruct(std::int32_t n_type, std::vector<std::string> vec_key_fields);

    std::int32_t GetInstructType() const { return m_nType; }
    std::string GetKeyField() const { return m_strKeyField; }
    const std::vector<std::string>& GetKeyFieldList() const { return m_vecKeyFields; }
    const std::vector<UPresetAssioTableInstruct>& GetAssioInstruct() const { return m_vecAssio; }

    bool operator==(const UPresetTableInstruct& other) const { return m_nType == other.m_nType; }
    bool operator==(std::int32_t n_type) const { return m_nType == n_type; }

private:
    std::int32_t m_nType = PRESET_INSTRUCT_NONE;
    std::string m_strKeyField;
    std::vector<std::string> m_vecKeyFields;
    std::vector<UPresetAssioTableInstruct> m_vecAssio;
};
