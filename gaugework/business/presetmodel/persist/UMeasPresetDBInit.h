#pragma once

#include "GaugeworkExport.h"
#include "UPresetInit.h"

#include <cstdint>

class UDBSession;
struct UTableDef;

// The database set-up of the measurement preset database: the framework's,
// with no data conversion of its own between versions.
class GAUGEWORK_EXPORT UMeasPresetDBInit : public UPresetInit
{
public:
    explicit UMeasPresetDBInit(UDBSession* p_session) : UPresetInit(p_session) {}
    ~UMeasPresetDBInit() override;
    bool UpdateData(std::int32_t n_from, std::int32_t n_to, const UTableDef* p_table) override;
};
