#pragma once

// What the benchmarks that race a SQLite peer share: a connection and a
// prepared statement that go with their scope, the clock, and the counters
// of a figure measured against the peer in the same run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

namespace sqlite_peer
{
using Clock = std::chrono::steady_clock;
inline double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A prepared statement; null (Ok() false) when the text does not compile.
class Stmt
{
public:
    Stmt(sqlite3* p_db, const std::string& str_sql)
    {
        if (p_db == nullptr || sqlite3_prepare_v2(p_db, str_sql.c_str(), -1, &m_p, nullptr) != SQLITE_OK)
            m_p = nullptr;
    }
    ~Stmt() { sqlite3_finalize(m_p); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* operator*() const { return m_p; }
    bool Ok() const { return m_p != nullptr; }
    // Runs the bound statement once and makes it ready for the next.
    bool Run() const
    {
        const bool b_done = sqlite3_step(m_p) == SQLITE_DONE;
        sqlite3_reset(m_p);
        return b_done;
    }

private:
    sqlite3_stmt* m_p = nullptr;
};

// A connection; Get() is null when the file does not open.
class Db
{
public:
    explicit Db(const std::string& str_path, int n_flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(str_path.c_str(), &m_p, n_flags, nullptr) != SQLITE_OK)
        {
            sqlite3_close(m_p);
            m_p = nullptr;
        }
    }
    ~Db() { sqlite3_close(m_p); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    sqlite3* Get() const { return m_p; }
    bool Exec(const std::string& str_sql) const
    {
        return m_p != nullptr && sqlite3_exec(m_p, str_sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Every row of a query, one line each, columns joined by "|"; "(failed)"
    // when the query does not compile.
    std::string Dump(const std::string& str_sql) const
    {
        Stmt st(m_p, str_sql);
        if (!st.Ok())
            return "(failed)";
        std::string str_out;
        while (sqlite3_step(*st) == SQLITE_ROW)
        {
            for (int n = 0; n < sqlite3_column_count(*st); ++n)
            {
                if (n > 0)
                    str_out += '|';
                if (const unsigned char* sz = sqlite3_column_text(*st, n))
                    str_out += reinterpret_cast<const char*>(sz);
            }
            str_out += "\n";
        }
        return str_out;
    }

private:
    sqlite3* m_p = nullptr;
};

// The counters of one figure: the time per run of ours (under `sz_ours`)
// and of the peer, `ratio` = peer time / our time and `goal` its bound.
inline void Report(benchmark::State& state, const char* sz_ours, double d_ours, double d_peer, double d_goal)
{
    const double d_runs = static_cast<double>(state.iterations());
    state.counters[sz_ours] = d_ours * 1000 / d_runs;
    state.counters["peer_ms"] = d_peer * 1000 / d_runs;
    state.counters["ratio"] = d_peer / d_ours;
    state.counters["goal"] = d_goal;
}
} // namespace sqlite_peer
