#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UDBSession;
struct UTableFieldDef;

// One step of a schema upgrade: a change that brings the tables of a database
// from one version to the next while keeping their rows. An executor runs the
// steps in order against one session; the session's upgrade wraps them in one
// transaction. Steps are not copied.
class ZUF_BASE_EXPORT UDBCompatCode
{
public:
    UDBCompatCode() = default;
    UDBCompatCode(const UDBCompatCode&) = delete;
    UDBCompatCode& operator=(const UDBCompatCode&) = delete;
    virtual ~UDBCompatCode();

    // Applies the step to the session's database; false when it could not.
    virtual bool Execute(UDBSession* p_session) = 0;

protected:
    // Frees column definitions that a parser made for a step: each column's
    // name and text default (text arrays made with new[]), then the array.
    static void ReleaseTableField(UTableFieldDef* p_fields, std::int32_t n_num);
};
