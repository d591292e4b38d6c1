#pragma once

#include "BriskBaseExport.h"
#include "DBDataType.h"

#include <cstdint>
#include <string>
#include <vector>

// The declaration of one system value: its tag, data type, memo, the
// transfer groups it belongs to and its default.
class BRISK_BASE_EXPORT UPresetItemDef
{
public:
    // Zero default for bool, short, int and float, an empty owned text for
    // DB_STRING, none otherwise.
    UPresetItemDef(int n_id, DB_DATA_TYPE t_type, std::string str_memo, int n_mode);
    // An integer default; meant for bool, short and int (others are
    // reported and keep the integer).
    UPresetItemDef(int n_id, DB_DATA_TYPE t_type, std::string str_memo, int n_mode, int n_value);
    // A float default for DB_FLOAT, a double for DB_DOUBLE; others are
    // reported and keep zero.
    UPresetItemDef(int n_id, DB_DATA_TYPE t_type, std::string str_memo, int n_mode, double d_value);
    // An owned text copy for DB_STRING; for DB_CHAR_ARRAY the caller's
    // characters themselves, which must outlive the definition. Others are
    // reported and keep no default.
    UPresetItemDef(int n_id, DB_DATA_TYPE t_type, std::string str_memo, int n_mode, const char* sz_value);
    UPresetItemDef(const UPresetItemDef& other);
    UPresetItemDef& operator=(const UPresetItemDef& other);
    ~UPresetItemDef();

    int GetId() const { return m_nId; }
    DB_DATA_TYPE GetType() const { return m_tType; }
    std::string GetMemo() const { return m_strMemo; }
    int GetMode() const { return m_nMode; }
    // What the matching item's SetValue takes with the type's width as size:
    // the value held in place for scalars, the text object for DB_STRING,
    // the character array for DB_CHAR_ARRAY, else null.
    const void* GetDefaultValue() const;

private:
    void CopyDefault(const UPresetItemDef& other);
    void FreeDefault();

    std::int32_t m_nId;
    DB_DATA_TYPE m_tType;
    std::string m_strMemo;
    std::int32_t m_nMode;
    union
    {
        std::int32_t n;
        float f;
        double d;
        std::string* pText;
        const char* szChars;
        std::uint64_t raw;
    } m_Default;
};

// One entry of a binding list: a tag and where the caller's variable lies.
class BRISK_BASE_EXPORT UPresetObjectItemDef
{
public:
    UPresetObjectItemDef() = default;
    // The definition's tag and type; the value source is its default.
    explicit UPresetObjectItemDef(const UPresetItemDef& def);
    UPresetObjectItemDef(int n_id, DB_DATA_TYPE t_type, void* p_address, bool b_abs, unsigned* p_size);
    UPresetObjectItemDef(int n_id, DB_DATA_TYPE t_type, std::int64_t n_address, bool b_abs, unsigned* p_size);

    int GetId() const { return m_nId; }
    DB_DATA_TYPE GetType() const { return m_tType; }
    bool GetAbs() const { return m_bAbs; }
    unsigned* GetSize() const { return m_pSize; }
    void SetId(int n_id) { m_nId = n_id; }
    void SetType(DB_DATA_TYPE t_type) { m_tType = t_type; }
    void SetAbs(bool b_abs) { m_bAbs = b_abs; }
    void SetAddress(std::int64_t n_address) { m_nAddress = n_address; }
    void SetSize(unsigned* p_size) { m_pSize = p_size; }
    // The stored address when absolute, else the stored value taken as an
    // offset from this entry.
    unsigned char* GetAddress() const;

private:
    std::int32_t m_nId = 0;
    DB_DATA_TYPE m_tType = DB_NO_VALUE;
    bool m_bAbs = false;
    std::int64_t m_nAddress = 0;
    unsigned* m_pSize = nullptr;
};

// An ordered list of bindings, read or written in one call.
class BRISK_BASE_EXPORT UPresetObject
{
public:
    UPresetObject() = default;
    UPresetObject(const UPresetObject&) = default;
    UPresetObject& operator=(const UPresetObject&) = default;
    virtual ~UPresetObject() = default;

    void AddItem(const UPresetItemDef& def);
    void AddItem(const UPresetObjectItemDef& entry);
    void AddItem(int n_id, DB_DATA_TYPE t_type, void* p_address, bool b_abs, unsigned* p_size);
    void AddItem(int n_id, DB_DATA_TYPE t_type, std::int64_t n_address, bool b_abs, unsigned* p_size);

    int GetSize() const { return static_cast<int>(m_vItems.size()); }
    // Null when i is outside the list.
    UPresetObjectItemDef* GetItem(int i);

private:
    std::vector<UPresetObjectItemDef> m_vItems;
};
