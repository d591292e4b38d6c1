#pragma once

// Helpers of the OB table tests: Python as the independent oracle, tables
// built in memory, and host blocks laid out byte by byte as a host writes
// them.

#include "RunProgram.h"
#include "UMeasConfig.h"
#include "UCustomObTable.h"
#include "UFGTable.h"
#include "UGATable.h"
#include "UObTableHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace ob_test
{
// The numbers a Python program prints, one or more per line.
inline std::vector<double> PythonNumbers(const std::string& str_program)
{
    std::string str_out;
    const int rc = RunProgram({"python3", "-c", str_program}, str_out);
    EXPECT_EQ(rc, 0) << str_program;
    std::vector<double> vec;
    std::istringstream in(str_out);
    double d = 0;
    while (in >> d)
        vec.push_back(d);
    return vec;
}

// Puts the installation's regulatory variant back after the test.
class ScopedLawType
{
public:
    explicit ScopedLawType(const char* sz_law) : m_strSaved(UMeasConfig::Instance()->GetLawType())
    {
        UMeasConfig::Instance()->SetLawType(sz_law);
    }
    ~ScopedLawType() { UMeasConfig::Instance()->SetLawType(m_strSaved.c_str()); }
    ScopedLawType(const ScopedLawType&) = delete;
    ScopedLawType& operator=(const ScopedLawType&) = delete;

private:
    std::string m_strSaved;
};

inline UOBTableInfo Header(float f_low, float f_high, UnitType e_unit, USDType e_sd, int32_t n_rows)
{
    UOBTableInfo info;
    info.fLowLimit = f_low;
    info.fHighLimit = f_high;
    info.eValueUnit = e_unit;
    info.eSDType = e_sd;
    info.nItemNum = n_rows;
    info.strAuthorId = "OB.BPD_Test";
    info.nMeasId = 200001;
    return info;
}

// A custom bundle of one author with one two-row table of a kind (the
// bundle's default SD type for that kind set, as the table import does).
inline UCustomObTable MakeCustomTable(int32_t n_item, const std::string& str_author, const std::string& str_name,
                                      UObTableItem::UObTableType e_type, USDType e_sd = SD_TYPE_1SD)
{
    UCustomObTable bundle(n_item, str_author, str_name);
    bundle.SetDefaultSDType(e_type, e_sd);
    UOBTableInfo info = Header(20.0f, 70.0f, 3002, e_sd, 2);
    info.strAuthorId = str_author;
    info.nMeasId = n_item;
    if (e_type == UObTableItem::GA_TABLE)
    {
        const UGATableItem rows[] = {{20.0f, 2, 80, 3}, {70.0f, 4, 180, 5}};
        const UGATable table(info, rows);
        bundle.AddTable(&table);
    }
    else
    {
        const UFGTableItem rows[] = {{80, 10.0f, 20.0f, 30.0f}, {180, 50.0f, 70.0f, 90.0f}};
        const UFGTable table(info, rows);
        bundle.AddTable(&table);
    }
    return bundle;
}

// A host block of the full size the decoders may read, filled by offset.
class BlockWriter
{
public:
    BlockWriter() : m_vBytes(UObTableHandler::s_nBlockSize, 0) {}

    void Int32(size_t n_at, int32_t n) { Put(n_at, &n, 4); }
    void Int16(size_t n_at, int16_t n) { Put(n_at, &n, 2); }
    void Float(size_t n_at, float f) { Put(n_at, &f, 4); }
    void Text(size_t n_at, const char* sz) { Put(n_at, sz, std::strlen(sz)); }

    // A table record at an offset counted from block offset 4.
    void GARecord(int32_t n_offset, float f_low, float f_high, const char* sz_unit, int32_t n_sd,
                  const std::vector<UGATableItem>& rows, int32_t n_count_field)
    {
        const size_t n_at = 4 + static_cast<size_t>(n_offset);
        Header(n_at, f_low, f_high, sz_unit, n_sd, n_count_field);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const size_t n_row = n_at + 24 + 10 * i;
            Float(n_row, rows[i].fMeasValue);
            Int16(n_row + 4, rows[i].nSdMinus);
            Int16(n_row + 6, static_cast<int16_t>(rows[i].nGA));
            Int16(n_row + 8, rows[i].nSdPlus);
        }
    }
    void FGRecord(int32_t n_offset, float f_low, float f_high, const char* sz_unit, int32_t n_sd,
                  const std::vector<UFGTableItem>& rows)
    {
        const size_t n_at = 4 + static_cast<size_t>(n_offset);
        Header(n_at, f_low, f_high, sz_unit, n_sd, static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const size_t n_row = n_at + 24 + 14 * i;
            Int16(n_row, static_cast<int16_t>(rows[i].nGA));
            Float(n_row + 2, rows[i].fLow);
            Float(n_row + 6, rows[i].fMean);
            Float(n_row + 10, rows[i].fHigh);
        }
    }
    // Author i of the single-SD block.
    void SingleAuthor(int32_t i, const char* sz_item, const char* sz_author, int32_t n_fg, int32_t n_ga)
    {
        const size_t n_at = 8 + 72 * static_cast<size_t>(i);
        Text(n_at, sz_item);
        Text(n_at + 32, sz_author);
        Int32(n_at + 64, n_fg);
        Int32(n_at + 68, n_ga);
    }
    // Author i of the multi-SD block.
    void MultiAuthor(int32_t i, const char* sz_item, const char* sz_author, int32_t n_fg_count, int32_t n_fg_step,
                     int32_t n_fg_first, int32_t n_ga_count, int32_t n_ga_step, int32_t n_ga_first)
    {
        const size_t n_at = 8 + 88 * static_cast<size_t>(i);
        Text(n_at, sz_item);
        Text(n_at + 32, sz_author);
        Int32(n_at + 64, n_fg_count);
        Int32(n_at + 68, n_fg_step);
        Int32(n_at + 72, n_fg_first);
        Int32(n_at + 76, n_ga_count);
        Int32(n_at + 80, n_ga_step);
        Int32(n_at + 84, n_ga_first);
    }
    int64_t Address() const { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(m_vBytes.data())); }

private:
    void Header(size_t n_at, float f_low, float f_high, const char* sz_unit, int32_t n_sd, int32_t n_rows)
    {
        Float(n_at, f_low);
        Float(n_at + 4, f_high);
        Text(n_at + 8, sz_unit);
        Int32(n_at + 16, n_sd);
        Int32(n_at + 20, n_rows);
    }
    void Put(size_t n_at, const void* p, size_t n)
    {
        ASSERT_LE(n_at + n, m_vBytes.size());
        std::memcpy(m_vBytes.data() + n_at, p, n);
    }
    std::vector<uint8_t> m_vBytes;
};
} // namespace ob_test
