#pragma once

#include "UGUID.h"
#include "UPresetIPTransferStruct.h"
#include "UPresetTransferStrategy.h"

#include <cstdint>
#include <vector>

// Deletion by key in the destination database; the source is not read.

// The rows of the listed exam modes; needs an exam-mode instruction. An
// empty list deletes nothing.
class BRISK_BASE_EXPORT UPresetExamModeDeleteStrategy : public UPresetTransferStrategy
{
public:
    explicit UPresetExamModeDeleteStrategy(std::vector<UGUID> vec_exam_modes);
    explicit UPresetExamModeDeleteStrategy(const UGUID& exam_mode);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::vector<UGUID> m_vecExamModes;
};

// The rows of the listed probes; needs a probe instruction.
class BRISK_BASE_EXPORT UPresetProbeDeleteStrategy : public UPresetTransferStrategy
{
public:
    explicit UPresetProbeDeleteStrategy(std::vector<std::int32_t> vec_probes);
    explicit UPresetProbeDeleteStrategy(std::int32_t n_probe);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::vector<std::int32_t> m_vecProbes;
};

// The rows of exactly the listed image-parameter sets (probe, parent exam
// mode, id): a row that mixes the values of two listed sets stays. Needs
// probe, parent exam-mode and image parameter instructions.
class BRISK_BASE_EXPORT UPresetIPDeleteStrategy : public UPresetTransferStrategy
{
public:
    explicit UPresetIPDeleteStrategy(std::vector<UPresetIPTransferStruct> vec_ips);
    explicit UPresetIPDeleteStrategy(const UPresetIPTransferStruct& ip);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::vector<UPresetIPTransferStruct> m_vecIPs;
};
