#pragma once

#include "UGUID.h"
#include "UPresetIPTransferStruct.h"
#include "UPresetTransferStrategy.h"

#include <cstdint>

class UDBValuePair;

// Copies inside the destination database: the rows of a source key are
// duplicated (without their primary-key columns, so that the copies get
// new keys instead of colliding with the rows they copy), the target key's
// old rows are deleted, and the copies are re-keyed to the target. The
// source database plays no part. True only when all three steps succeed.
class BRISK_BASE_EXPORT UPresetCopyStrategy : public UPresetTransferStrategy
{
protected:
    // Runs the three steps on one table: copies the rows `copied` selects,
    // deletes the old rows `old_rows` selects, and writes the pairs into
    // the copies that `rekeyed` selects.
    static bool CopyInside(UPresetDBTransferTool* p_tool, const UPresetTableDef* p_table, UQueryExpression& copied,
                           UQueryExpression& old_rows, UQueryExpression& rekeyed, const UDBValuePair* p_pairs,
                           std::int32_t n_pairs);
};

// Exam mode S onto D; needs an exam-mode instruction.
class BRISK_BASE_EXPORT UPresetExamModeCopyStrategy : public UPresetCopyStrategy
{
public:
    UPresetExamModeCopyStrategy(const UGUID& from, const UGUID& to);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    UGUID m_From;
    UGUID m_To;
};

// Probe S onto D; needs a probe instruction.
class BRISK_BASE_EXPORT UPresetProbeCopyStrategy : public UPresetCopyStrategy
{
public:
    UPresetProbeCopyStrategy(std::int32_t n_from, std::int32_t n_to);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::int32_t m_nFrom;
    std::int32_t m_nTo;
};

// Exam mode S onto D for one probe P; needs probe and exam-mode
// instructions. Only P's rows of D are replaced: D's presets of other
// probes stay.
class BRISK_BASE_EXPORT UPresetProbeExamModeCopyStrategy : public UPresetCopyStrategy
{
public:
    UPresetProbeExamModeCopyStrategy(std::int32_t n_probe, const UGUID& from, const UGUID& to);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::int32_t m_nProbe;
    UGUID m_From;
    UGUID m_To;
};

// One image-parameter set onto another; needs probe, image parameter and
// exam-mode instructions.
class BRISK_BASE_EXPORT UPresetIPCopyStrategy : public UPresetCopyStrategy
{
public:
    UPresetIPCopyStrategy(const UPresetIPTransferStruct& from, const UPresetIPTransferStruct& to);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    UPresetIPTransferStruct m_From;
    UPresetIPTransferStruct m_To;
};
