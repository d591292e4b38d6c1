/*
 * Holds an image parameter's columns in a plain Data struct behind typed getters and setters.
 * UImageParameterDef is the form kept in memory: it is built from such a record and can be turned
 * back into one. The setters change m_Data alone, so storing a change is a separate step.
 */
#pragma once

#include "BriskBaseExport.h"
#include "UExamModeTypes.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UImageParameterDef;

// One row of ImageParameterLib.
class BRISK_BASE_EXPORT UImageParameterPersist : public UPersistObject
{
public:
    // Type and status are plain 32-bit integers here because their columns are declared as DB_INT.
    struct Data
    {
        std::string strIPID;
        std::int32_t nStatus = IP_STATUS_NORMAL;
        std::string strCaption;
        std::int32_t nType = IP_CUSTOM;
        std::int32_t nProbeIndex = 0;
        UGUID ParentExamMode{0};
        UGUID SourceExamMode{0};
    };
    // The size must agree with the count of 7 passed to the base constructor when a column is
    // added.
    static const UPersistFieldDef s_FieldDef[7];

    // New identifiers for the parent and source exam mode.
    explicit UImageParameterPersist(ImageParameterStatus n_status = IP_STATUS_NORMAL,
                                    ImageParameterType n_type = IP_CUSTOM);
    // Written by hand because the base holds the address of m_Data, which differs in each object.
    UImageParameterPersist(const UImageParameterPersist& other);
    explicit UImageParameterPersist(const UImageParameterDef& def);
    UImageParameterPersist& operator=(const UImageParameterPersist& other);
    ~UImageParameterPersist() override;
    UPersistObject* Clone() const override;

    virtual std::string GetIPID() const { return m_Data.strIPID; }
    virtual std::string GetIPCaption() const { return m_Data.strCaption; }
    virtual std::int32_t GetProbeindex() const { return m_Data.nProbeIndex; }
    virtual UGUID GetParentExamMode() const { return m_Data.ParentExamMode; }
    virtual UGUID GetSourcePodExamMode() const { return m_Data.SourceExamMode; }
    // The stored number is cast without a range check, so an unknown value passes through
    // unchanged.
    ImageParameterStatus GetIPStatus() const { return static_cast<ImageParameterStatus>(m_Data.nStatus); }
    ImageParameterType GetIPType() const { return static_cast<ImageParameterType>(m_Data.nType); }

    void SetIPID(const std::string& str) { m_Data.strIPID = str; }
    void SetIPCaption(const std::string& str) { m_Data.strCaption = str; }
    void SetIPStatus(ImageParameterStatus n_status) { m_Data.nStatus = n_status; }
    void SetIPType(ImageParameterType n_type) { m_Data.nType = n_type; }
    void SetParentExamMode(const UGUID& guid) { m_Data.ParentExamMode = guid; }
    void SetSourceExamMode(const UGUID& guid) { m_Data.SourceExamMode = guid; }
    // Leaves type and status as they are.
    void SetData(const std::string& str_ipid, const std::string& str_caption, std::int32_t n_probe,
                 const UGUID& parent, const UGUID& source);

    bool IsCustomIP() const { return m_Data.nType == IP_CUSTOM; }
    // The IPID alone decides equality here, while UpdateImageParameterData in the service compares
    // five fields to find duplicates.
    bool operator==(const UImageParameterPersist& other) const { return m_Data.strIPID == other.m_Data.strIPID; }

    // "<probe>-<parent exam mode>-IP-<new identifier>", fresh on every call.
    std::string GenerateIPID() const;

private:
    Data m_Data;
};
