#pragma once

// One fuzz input for the stored-qualifier update file: the bytes are the
// file. Reading never crashes; every record comes from an element of the
// text, so there are never more records than "<" in it; the records a
// version offers are those of its "MeasItemUpdate" group; and applying them
// to a store renames rows without adding or dropping any.
// Shared by the fuzz program and the test that replays its inputs.

#include "UDBSession.h"
#include "UMeasDataServiceInit.h"
#include "UMeasUpdateDataInit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace meas_update_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "update file property broken: %s\n", what);
    std::abort();
}

inline int CountRows(UDBSession& session)
{
    int n_count = -1;
    session.Get(&n_count, DB_INT, "SELECT COUNT(*) FROM MeasData");
    session.Finalize();
    return n_count;
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    char path[] = "/tmp/measupdatefuzzXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return;
    const bool b_written = size == 0 || write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    if (b_written)
    {
        const UMeasUpdateDataInit table(path);
        const std::string text(reinterpret_cast<const char*>(data), size);
        const auto n_elements = static_cast<std::size_t>(std::count(text.begin(), text.end(), '<'));
        std::size_t n_records = 0;
        for (const auto& [n_version, groups] : table.Table())
        {
            for (const auto& [name, records] : groups)
                n_records += records.size();
            const auto group = groups.find(UMeasUpdateDataInit::s_szItemGroup);
            Require(table.GetItemUpdates(n_version).size() == (group == groups.end() ? 0 : group->second.size()),
                    "the records of a version are not those of its group");
        }
        Require(n_records <= n_elements, "more records than elements");

        UDBSession session(":memory:");
        UMeasDataServiceInit init(&session);
        Require(init.InitMeasDB(), "no store to apply to");
        session.ExecDML("INSERT INTO MeasData (ItemId, Qualifier) VALUES (0,''),(7,'Left'),(7,'Lt'),(12,'x')");
        for (const auto& entry : table.Table())
            table.Apply(session, entry.first);
        Require(CountRows(session) == 4, "applying the renames changed the row count");
    }
    unlink(path);
}
} // namespace meas_update_fuzz
