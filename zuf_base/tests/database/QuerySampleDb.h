#pragma once

// The rows that condition tests select from. Each test names the Ids it
// expects; the table holds values chosen to tell right from almost right
// (quotes, LIKE wildcards, extreme integers, near-equal floats).

#include "SqliteTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class QuerySampleDb : public SqliteTestDb
{
public:
    static constexpr const char* kGuid1 = "0123ABCD-4567-89EF-ABCD-0123456789EF";
    static constexpr const char* kGuid2 = "FEDCBA98-7654-3210-FEDC-BA9876543210";

    QuerySampleDb()
    {
        const bool ok = Exec(
            "CREATE TABLE t(Id INTEGER, Name TEXT, V REAL, Big INTEGER, Date TEXT, Other INTEGER, Uid TEXT);"
            "INSERT INTO t VALUES(1, 'O''Neil',     0.1,   -9223372036854775808, '2020-01-01', 1,  "
            "'0123ABCD-4567-89EF-ABCD-0123456789EF');"
            "INSERT INTO t VALUES(2, 'it''s',       2.5,    5000000000,          '2020-06-15', 3,  "
            "'FEDCBA98-7654-3210-FEDC-BA9876543210');"
            "INSERT INTO t VALUES(3, '100%',        -0.125, 0,                   '2020-12-31', 3,  NULL);"
            "INSERT INTO t VALUES(4, 'a!b',         1.5,    42,                  '2021-03-01', 0,  NULL);"
            "INSERT INTO t VALUES(5, 'a_b',         0.5,    -3,                  '2019-12-31', 10, NULL);"
            "INSERT INTO t VALUES(6, 'axb',         1.0,    7,                   '2020-01-01', 6,  NULL);"
            "INSERT INTO t VALUES(7, 'Liver lobe',  3.0,    9223372036854775807, '2022-01-01', 8,  NULL);"
            "INSERT INTO t VALUES(8, 'xAyzz',       4.0,    9,                   '2023-05-05', 8,  NULL);"
            "CREATE TABLE u(Id INTEGER, Tag TEXT);"
            "INSERT INTO u VALUES(2, 'it''s');"
            "INSERT INTO u VALUES(4, 'keep');"
            "INSERT INTO u VALUES(6, 'keep');");
        if (!ok)
            throw std::runtime_error("sample table: " + LastError());
    }

    // The Ids of the rows that `condition` selects, in Id order; throws when
    // the text is not one well-formed condition.
    std::vector<int> Select(const std::string& condition)
    {
        std::vector<int> ids;
        for (const auto& v : Column("SELECT Id FROM t WHERE " + condition + " ORDER BY Id"))
            ids.push_back(std::stoi(v));
        return ids;
    }

    static std::vector<int> All() { return {1, 2, 3, 4, 5, 6, 7, 8}; }
};
