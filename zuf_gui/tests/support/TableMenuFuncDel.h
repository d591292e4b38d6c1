#pragma once

// A function delegate for menu tests that answers from a table of entries
// keyed by item id: name, owner and message ids, states and validity. An
// id without a row is not valid, has an empty name and no state. It notes
// the ids logged after commands, and NeedUpdate answers from a set of
// (item id, other id) pairs.

#include "UMenuItemFuncDel.h"
#include "UString.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TableMenuFuncDel : public UMenuItemFuncDel
{
public:
    struct Row
    {
        std::string name;
        int destId = 0;
        int msgIn = 0;
        int msgOut = 0;
        int64_t msgLp = 0;
        int msgWp = 0;
        bool disabled = false;
        bool off = false;
        bool checked = false;
    };

    // Adds (or replaces) the row of an id and answers it for changes.
    Row& Add(int64_t id, const char* name)
    {
        Row& row = m_Rows[id];
        row = Row{};
        row.name = name != nullptr ? name : "";
        return row;
    }
    Row& At(int64_t id) { return m_Rows.at(id); }
    void Remove(int64_t id) { m_Rows.erase(id); }

    void Log(int64_t id) override { m_Logged.push_back(id); }
    bool NeedUpdate(int64_t id, int64_t other) override { return m_Updates.count({id, other}) != 0; }
    int GetDestId(int64_t id) override { return Find(id).destId; }
    int GetMsgIn(int64_t id) override { return Find(id).msgIn; }
    int GetMsgOut(int64_t id) override { return Find(id).msgOut; }
    int64_t GetMsgLp(int64_t id) override { return Find(id).msgLp; }
    int GetMsgWp(int64_t id) override { return Find(id).msgWp; }
    UString GetName(int64_t id) override { return UString(Find(id).name.c_str()); }
    bool IsDisabled(int64_t id) override { return Find(id).disabled; }
    bool IsOff(int64_t id) override { return Find(id).off; }
    bool IsChecked(int64_t id) override { return Find(id).checked; }
    bool IsValidId(int64_t id) override { return m_Rows.count(id) != 0; }

    std::vector<int64_t> m_Logged;
    std::set<std::pair<int64_t, int64_t>> m_Updates;

private:
    const Row& Find(int64_t id) const
    {
        static const Row none;
        const auto it = m_Rows.find(id);
        return it != m_Rows.end() ? it->second : none;
    }

    std::map<int64_t, Row> m_Rows;
};
