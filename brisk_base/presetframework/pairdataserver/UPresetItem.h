#pragma once

#include "BriskBaseExport.h"
#include "DBDataType.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;

// The columns every CommonData row shares; each item class extends it with
// its value so that one block holds the whole row.
struct UPresetItemData
{
    std::int32_t nTag = 0;
    std::string strMemo;
    std::string strType;
};

// One row of CommonData: a system value stored under an integer tag, its
// value column bound with the item's data type.
class BRISK_BASE_EXPORT UPresetItem : public UPersistObject
{
public:
    ~UPresetItem() override;

    // Copies the value into dst; size (may be null) holds the caller's byte
    // size. False when nothing could be copied safely.
    virtual bool GetValue(void* p_dst, unsigned* p_size) const = 0;
    virtual void SetValue(const void* p_src, unsigned n_size) = 0;

    int GetTag() const { return m_pCommon->nTag; }
    void SetTag(int n_tag) { m_pCommon->nTag = n_tag; }
    DB_DATA_TYPE GetTypeId() const { return m_tType; }
    void SetTypeId(DB_DATA_TYPE t_type) { m_tType = t_type; }
    std::string GetType() const { return m_pCommon->strType; }
    void SetType(const std::string& str_type) { m_pCommon->strType = str_type; }
    std::string GetMemo() const { return m_pCommon->strMemo; }
    void SetMemo(const std::string& str_memo) { m_pCommon->strMemo = str_memo; }

    // Byte width of a type as callers pass it (0 for variable-length types).
    static unsigned GetTypeSize(DB_DATA_TYPE t_type);
    // The type's name; "undefined" for codes without one.
    static std::string GetTypeString(DB_DATA_TYPE t_type);

protected:
    UPresetItem(const UPersistFieldDef* p_fields, int n_count, DB_DATA_TYPE t_type, UPresetItemData* p_data);
    UPresetItem(const UPresetItem&) = delete;
    UPresetItem& operator=(const UPresetItem&) = delete;

    DB_DATA_TYPE m_tType;

private:
    UPresetItemData* m_pCommon;
};

// Items whose value is a fixed-width scalar: bool, short, int, float, double.
template <class T, DB_DATA_TYPE Code>
class UPresetScalarItem : public UPresetItem
{
public:
    struct Row : UPresetItemData
    {
        T value{};
    };

    UPresetScalarItem();
    UPresetScalarItem(const UPresetScalarItem& other);
    UPresetScalarItem& operator=(const UPresetScalarItem& other);
    ~UPresetScalarItem() override = default;

    UPersistObject* Clone() const override { return new UPresetScalarItem(*this); }
    bool GetValue(void* p_dst, unsigned* p_size) const override;
    void SetValue(const void* p_src, unsigned n_size) override;

private:
    Row m_Row;
};

extern template class BRISK_BASE_EXPORT UPresetScalarItem<bool, DB_BOOL>;
extern template class BRISK_BASE_EXPORT UPresetScalarItem<std::int16_t, DB_SHORT>;
extern template class BRISK_BASE_EXPORT UPresetScalarItem<std::int32_t, DB_INT>;
extern template class BRISK_BASE_EXPORT UPresetScalarItem<float, DB_FLOAT>;
extern template class BRISK_BASE_EXPORT UPresetScalarItem<double, DB_DOUBLE>;

using UPresetItemBool = UPresetScalarItem<bool, DB_BOOL>;
using UPresetItemShort = UPresetScalarItem<std::int16_t, DB_SHORT>;
using UPresetItemInt = UPresetScalarItem<std::int32_t, DB_INT>;
using UPresetItemFloat = UPresetScalarItem<float, DB_FLOAT>;
using UPresetItemDouble = UPresetScalarItem<double, DB_DOUBLE>;

// A text value. Size 1 means the caller's object is a character buffer,
// anything else a std::string.
class BRISK_BASE_EXPORT UPresetItemStr : public UPresetItem
{
public:
    // The most characters a read into a character buffer writes, before
    // its terminator.
    static constexpr unsigned s_nCharBufMax = 255;

    struct Row : UPresetItemData
    {
        std::string value;
    };

    UPresetItemStr();
    UPresetItemStr(const UPresetItemStr& other);
    UPresetItemStr(UPresetItemStr&& other) noexcept;
    UPresetItemStr& operator=(const UPresetItemStr& other);
    UPresetItemStr& operator=(UPresetItemStr&& other) noexcept;
    ~UPresetItemStr() override;

    UPersistObject* Clone() const override { return new UPresetItemStr(*this); }
    bool GetValue(void* p_dst, unsigned* p_size) const override;
    void SetValue(const void* p_src, unsigned n_size) override;

private:
    Row m_Row;
};

// A fixed 256-byte character array; reads and writes always move 256 bytes.
class BRISK_BASE_EXPORT UPresetItemCharStr : public UPresetItem
{
public:
    static constexpr unsigned s_nCapacity = 256;

    struct Row : UPresetItemData
    {
        char value[s_nCapacity] = {};
    };

    UPresetItemCharStr();
    UPresetItemCharStr(const UPresetItemCharStr& other);
    UPresetItemCharStr& operator=(const UPresetItemCharStr& other);
    ~UPresetItemCharStr() override;

    UPersistObject* Clone() const override { return new UPresetItemCharStr(*this); }
    bool GetValue(void* p_dst, unsigned* p_size) const override;
    void SetValue(const void* p_src, unsigned n_size) override;

private:
    Row m_Row;
};

// A byte block the item owns. The size given to GetValue is the capacity of
// the caller's buffer and receives the stored length.
class BRISK_BASE_EXPORT UPresetItemBlob : public UPresetItem
{
public:
    struct Row : UPresetItemData
    {
        unsigned char* value = nullptr;
        std::int32_t nLength = 0;
    };

    UPresetItemBlob();
    UPresetItemBlob(const UPresetItemBlob& other);
    UPresetItemBlob& operator=(const UPresetItemBlob& other);
    ~UPresetItemBlob() override;

    UPersistObject* Clone() const override { return new UPresetItemBlob(*this); }
    // Copies only when the buffer holds the stored length; else the length
    // is written back and the read fails.
    bool GetValue(void* p_dst, unsigned* p_size) const override;
    void SetValue(const void* p_src, unsigned n_size) override;

    const unsigned char* GetValuePtr() const { return m_Row.value; }
    unsigned GetSize() const { return static_cast<unsigned>(m_Row.nLength); }

    // A read hands the item a new array; the one it held is freed here.
    void Load(UDBRecordSet* p_record, bool b_convert) override;

private:
    void Assign(const unsigned char* p_bytes, std::int32_t n_len);

    Row m_Row;
};

// Makes the item class of a data type; null for types without one.
class BRISK_BASE_EXPORT UPresetItemFactory
{
public:
    virtual ~UPresetItemFactory() = default;
    virtual UPresetItem* Create(DB_DATA_TYPE t_type);
};
