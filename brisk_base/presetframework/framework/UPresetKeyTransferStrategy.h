#pragma once

#include "UGUID.h"
#include "UPresetIPTransferStruct.h"
#include "UPresetTransferStrategy.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Key-filtered transfers: for each key of the list, in order, the rows of
// that key are replaced in the destination by the source's (with their
// associated tables). They stop at the first key whose transfer fails and
// answer false, so a failure is never hidden behind a later success. An
// empty list changes nothing and answers true.

// By exam mode; needs an exam-mode instruction.
class BRISK_BASE_EXPORT UPresetExamModeTransferStrategy : public UPresetTransferStrategy
{
public:
    explicit UPresetExamModeTransferStrategy(std::vector<UGUID> vec_exam_modes);
    explicit UPresetExamModeTransferStrategy(const UGUID& exam_mode);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::vector<UGUID> m_vecExamModes;
};

// By probe; needs a probe instruction.
class BRISK_BASE_EXPORT UPresetProbeTransferStrategy : public UPresetTransferStrategy
{
public:
    explicit UPresetProbeTransferStrategy(std::vector<std::int32_t> vec_probes);
    explicit UPresetProbeTransferStrategy(std::int32_t n_probe);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::vector<std::int32_t> m_vecProbes;
};

// By scene name; needs a scene instruction.
class BRISK_BASE_EXPORT UPresetSceneTransferStrategy : public UPresetTransferStrategy
{
public:
    explicit UPresetSceneTransferStrategy(std::vector<std::string> vec_scenes);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::vector<std::string> m_vecScenes;
};

// By image-parameter set (probe, exam mode, id); needs probe, image
// parameter and exam-mode instructions.
class BRISK_BASE_EXPORT UPresetIPTransferStrategy : public UPresetTransferStrategy
{
public:
    explicit UPresetIPTransferStrategy(std::vector<UPresetIPTransferStruct> vec_ips);
    explicit UPresetIPTransferStrategy(const UPresetIPTransferStruct& ip);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::vector<UPresetIPTransferStruct> m_vecIPs;
};

// One probe and exam mode, narrowed to one image parameter id when the
// table has that column and the id is given; needs probe and exam-mode
// instructions.
class BRISK_BASE_EXPORT UPresetExamProbeTransferStrategy : public UPresetTransferStrategy
{
public:
    UPresetExamProbeTransferStrategy(std::int32_t n_probe, const UGUID& exam_mode, const char* sz_ip_id);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::int32_t m_nProbe;
    UGUID m_ExamMode;
    std::string m_strIPID;
};

// Pairs of probe and exam mode, probes in ascending order and each probe's
// exam modes in the order they were given; each pair narrows by the columns
// the table has of the two.
class BRISK_BASE_EXPORT UPresetExamProbeListTransferStrategy : public UPresetTransferStrategy
{
public:
    explicit UPresetExamProbeListTransferStrategy(std::multimap<std::int32_t, UGUID> map_pairs);
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

private:
    std::multimap<std::int32_t, UGUID> m_mapPairs;
};
