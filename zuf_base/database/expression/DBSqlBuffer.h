#pragma once

// Bounded writing of statement texts into the makers' fixed 4096-character
// areas. Used inside this library only.
//
// A piece is appended only while the text stays below sMAXSQLLENGTH (4095)
// characters. A piece that does not fit is reported with the condition text
// "int(strlen(<piece>) + strlen(<area>)) < (sMAXSQLLENGTH)" and spoils the
// whole text: once spoiled, the area is left empty. A statement missing one of
// its pieces could still be valid SQL that does something else (a DELETE that
// lost its WHERE part deletes every row), so no partial text ever leaves a
// maker. A null piece is reported the same way ("<piece> != NULL").

#include <cstddef>
#include <cstdint>

namespace zuf_sql
{
constexpr int sMAXSQLLENGTH = 4095;
constexpr int sSQLAREASIZE = 4096;

class SqlArea
{
public:
    // Empties `area` (sSQLAREASIZE characters); `name` is the area's name in
    // reports.
    SqlArea(char* area, const char* name);

    SqlArea(const SqlArea&) = delete;
    SqlArea& operator=(const SqlArea&) = delete;

    // Appends `piece`; `piece_text` is its source expression for the report.
    bool Append(const char* piece, const char* piece_text, const char* file, int line);
    // Appends the decimal number.
    bool AppendInt(std::int64_t n, const char* piece_text, const char* file, int line);
    // Appends `piece` with every single quote doubled.
    bool AppendEscaped(const char* piece, const char* piece_text, const char* file, int line);
    // Marks the text spoiled without a report of its own (the caller reported).
    void Spoil();

    bool Spoiled() const { return m_bSpoiled; }
    std::size_t Length() const { return m_nLen; }
    const char* Text() const { return m_pArea; }
    // Names the area in later reports (a statement's tail may carry its own
    // name).
    void SetName(const char* name) { m_szName = name; }
    // Cuts the text back to `len` characters (never used to grow it).
    void Truncate(std::size_t len);

private:
    bool Fits(std::size_t piece_len, const char* piece_text, const char* file, int line);

    char* m_pArea;
    const char* m_szName;
    std::size_t m_nLen = 0;
    bool m_bSpoiled = false;
};
} // namespace zuf_sql

// Appends a piece and names its source expression in a report.
#define ZUF_SQL_CAT(area, piece) (area).Append((piece), #piece, __FILE__, __LINE__)
#define ZUF_SQL_CAT_INT(area, number) (area).AppendInt((number), #number, __FILE__, __LINE__)
#define ZUF_SQL_CAT_ESCAPED(area, piece) (area).AppendEscaped((piece), #piece, __FILE__, __LINE__)
