#pragma once

#include "BriskBaseExport.h"
#include "UExamModeTypes.h"

#include <cstdint>
#include <string>

class UImageParameterPersist;

// An image parameter: a named set of imaging settings of one probe and exam
// mode. The IPID, type, probe and exam modes are set through the record.
class BRISK_BASE_EXPORT UImageParameterDef
{
public:
    UImageParameterDef();
    UImageParameterDef(const UImageParameterDef& other) = default;
    // Moves keep a growing list from copying every parameter it holds.
    UImageParameterDef(UImageParameterDef&& other) noexcept = default;
    UImageParameterDef& operator=(UImageParameterDef&& other) noexcept = default;
    explicit UImageParameterDef(const UImageParameterPersist& record);
    UImageParameterDef& operator=(const UImageParameterDef& other) = default;
    virtual ~UImageParameterDef();

    const std::string& GetIPID() const { return m_strIPID; }
    ImageParameterStatus GetIPStatus() const { return m_nStatus; }
    void SetIPStatus(ImageParameterStatus n_status) { m_nStatus = n_status; }
    ImageParameterType GetIPType() const { return m_nType; }
    std::int32_t GetProbeindex() const { return m_nProbeIndex; }
    UGUID GetParentExamMode() const { return m_ParentExamMode; }
    UGUID GetSourcePodExamMode() const { return m_SourceExamMode; }

    // The user's own captions are never translated.
    std::string GetIPCaption(bool b_translate) const;
    void SetIPCaption(const std::string& str_caption) { m_strCaption = str_caption; }
    bool IsCustomIP() const { return m_nType == IP_CUSTOM; }

private:
    std::string m_strIPID;
    ImageParameterStatus m_nStatus = IP_STATUS_NORMAL;
    std::string m_strCaption;
    ImageParameterType m_nType = IP_CUSTOM;
    std::int32_t m_nProbeIndex = 0;
    UGUID m_ParentExamMode;
    UGUID m_SourceExamMode;
};
