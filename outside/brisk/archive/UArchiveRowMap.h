#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "UDBRecordSet.h"
#include "UDBValuePair.h"
#include "UDDLSQLMaker.h"
#include "UGUID.h"
#include "UTableDef.h"

// How the rows of one archive table map onto the members of one record
// type. The first column is the table's key: an index that the database
// hands out (from 1 on, never reused) and that inserts leave out.
//
// Values only ever reach a statement as bound parameters: the map turns a
// record into value pairs in column order, and reads a result row back in
// the order of ColumnList(). An identifier is stored in its text form.
//
// A column that a later schema version added names that version; an older
// table gains it with the value of a new record as its default, so that
// its old rows read as records that never had the value.
template <class Rec>
class UArchiveRowMap {
public:
    using Member = std::variant<std::int32_t Rec::*, std::int64_t Rec::*, float Rec::*, std::string Rec::*,
                                UGUID Rec::*>;
    struct Column {
        const char* szName;
        Member member;
        // The schema version that added the column.
        std::int32_t nSince = 1;
    };

    UArchiveRowMap(const char* table, std::initializer_list<Column> columns) : m_vColumns(columns)
    {
        const Rec fresh{};
        for (const Column& column : m_vColumns) {
            UTableFieldDef def{};
            def.m_FieldName = column.szName;
            def.m_tFieldType = TypeOf(column.member);
            if (column.nSince > 1)
                std::visit([&](auto member) { SetDefault(def, fresh.*member); }, column.member);
            m_vFieldDefs.push_back(def);
            if (!m_strColumnList.empty())
                m_strColumnList += ",";
            m_strColumnList += column.szName;
        }
        m_vFieldDefs.front().m_bPrimaryKey = true;
        m_vFieldDefs.front().m_bAutoIncrement = true;
        m_TableDef = UTableDef{};
        m_TableDef.szTableFullName = table;
        m_TableDef.pTableFieldDef = m_vFieldDefs.data();
        m_TableDef.nFieldNum = static_cast<std::int32_t>(m_vFieldDefs.size());
    }

    UArchiveRowMap(const UArchiveRowMap&) = delete;
    UArchiveRowMap& operator=(const UArchiveRowMap&) = delete;

    const char* Table() const { return m_TableDef.szTableFullName; }
    const char* KeyName() const { return m_vColumns.front().szName; }
    const UTableDef* TableDef() const { return &m_TableDef; }
    // Every column but the key, as an insert names them.
    const UTableFieldDef* ValueFieldDefs() const { return m_vFieldDefs.data() + 1; }
    std::int32_t ValueFieldNum() const { return m_TableDef.nFieldNum - 1; }
    // "key,a,b,...": the columns that Read expects, in order.
    const char* ColumnList() const { return m_strColumnList.c_str(); }

    std::int32_t Key(const Rec& rec) const { return rec.*std::get<std::int32_t Rec::*>(m_vColumns.front().member); }
    void SetKey(Rec& rec, std::int32_t key) const
    {
        rec.*std::get<std::int32_t Rec::*>(m_vColumns.front().member) = key;
    }

    // The values of every column but the key, in column order.
    std::vector<UDBValuePair> Values(const Rec& rec) const
    {
        std::vector<UDBValuePair> pairs;
        pairs.reserve(m_vColumns.size() - 1);
        for (std::size_t i = 1; i < m_vColumns.size(); ++i) {
            const char* name = m_vColumns[i].szName;
            std::visit([&](auto member) { pairs.push_back(Pair(name, rec.*member)); }, m_vColumns[i].member);
        }
        return pairs;
    }

    // The statements that add the columns of schema version `version` to
    // the table of an older version. Constant texts made from the column
    // list; no value of a record enters them.
    std::vector<std::string> AddColumnStatements(std::int32_t version) const
    {
        std::vector<std::string> statements;
        UDDLSQLMaker maker(&m_TableDef);
        for (std::size_t i = 1; i < m_vColumns.size(); ++i)
            if (m_vColumns[i].nSince == version)
                statements.push_back(std::string(maker.MakeAddTableColumnSQL(m_vFieldDefs[i])) + ";");
        return statements;
    }

    // The current row of a query over ColumnList().
    void Read(UDBRecordSet* row, Rec& rec) const
    {
        for (std::size_t i = 0; i < m_vColumns.size(); ++i) {
            const std::int32_t index = static_cast<std::int32_t>(i);
            std::visit([&](auto member) { ReadColumn(row, index, rec.*member); }, m_vColumns[i].member);
        }
    }

private:
    static DB_DATA_TYPE TypeOf(const Member& member)
    {
        return std::visit(
            [](auto m) {
                using T = std::remove_reference_t<decltype(std::declval<Rec&>().*m)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    return DB_INT;
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    return DB_INT64;
                else if constexpr (std::is_same_v<T, float>)
                    return DB_FLOAT;
                else // texts and identifiers
                    return DB_STRING;
            },
            member);
    }

    static UDBValuePair Pair(const char* name, const std::string& text) { return UDBValuePair(name, text.c_str()); }
    // Numbers, and identifiers in their text form.
    template <class T>
    static UDBValuePair Pair(const char* name, const T& value)
    {
        return UDBValuePair(name, value);
    }

    static void ReadColumn(UDBRecordSet* row, std::int32_t index, std::int32_t& value) { value = row->ReadInt(index); }
    static void ReadColumn(UDBRecordSet* row, std::int32_t index, std::int64_t& value)
    {
        value = row->ReadInt64(index);
    }
    static void ReadColumn(UDBRecordSet* row, std::int32_t index, float& value)
    {
        value = static_cast<float>(row->ReadFloat(index));
    }
    static void ReadColumn(UDBRecordSet* row, std::int32_t index, std::string& value)
    {
        value = row->ReadString(index, "");
    }
    // Anything but the text form of an identifier (an old row's empty text,
    // or what another program wrote) reads as the null identifier.
    static void ReadColumn(UDBRecordSet* row, std::int32_t index, UGUID& value)
    {
        const std::string text = row->ReadString(index, "");
        value = IsGuidText(text) ? UGUID(text.c_str()) : UGUID(0);
    }
    static bool IsGuidText(const std::string& text)
    {
        if (text.size() + 1 != UGUID::mStrBufSize)
            return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            const char c = text[i];
            const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
            if (dash ? c != '-' : !hex)
                return false;
        }
        return true;
    }

    static void SetDefault(UTableFieldDef& def, std::int32_t value)
    {
        def.m_bHasDefault = true;
        def.m_nDefault = value;
    }
    static void SetDefault(UTableFieldDef& def, float value)
    {
        def.m_bHasDefault = true;
        def.m_fDefault = value;
    }
    // Texts and identifiers of an old row read as empty and null.
    static void SetDefault(UTableFieldDef& def, const std::string&)
    {
        def.m_bHasDefault = true;
        def.m_szDefault = "";
    }
    static void SetDefault(UTableFieldDef& def, const UGUID&) { SetDefault(def, std::string()); }
    // A 64-bit default would not survive the maker's 32-bit one: such a
    // column keeps none and its old rows read 0.
    static void SetDefault(UTableFieldDef&, std::int64_t) {}

    std::vector<Column> m_vColumns;
    std::vector<UTableFieldDef> m_vFieldDefs;
    std::string m_strColumnList;
    UTableDef m_TableDef;
};
