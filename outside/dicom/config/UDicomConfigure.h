#pragma once

#include "DcmLocalConfig.h"
#include "DicomExport.h"

#include <mutex>
#include <string>

// The library's configuration: the local configuration of its network
// services, read from the settings file, and the result character sets of
// its queries.
//
// The settings file is "dicom.ini" beside the library's own file, or the file
// that the environment variable VELMORA_DICOM_INI names (DcmSettingsReader
// tells its form). A key the file does not give takes the value handed to
// setDicomConfigure (the application name as AE title, the port), or DCMTK's
// usual one: MaxPDU 16384, Timeout 30 s, MaxAssociations 20. Without a [Log]
// Folder the library's log writes nothing.
class DICOM_EXPORT UDicomConfigure
{
public:
    static constexpr const char* kSettingsFileName = "dicom.ini";
    static constexpr const char* kSettingsVariable = "VELMORA_DICOM_INI";
    static constexpr int kDefaultMaxPDU = 16384;
    static constexpr int kDefaultTimeout = 30;
    static constexpr int kDefaultMaxAssociations = 20;
    // The result character set of worklist and query/retrieve answers
    // (Specific Character Set term).
    static constexpr const char* kDefaultResultCharset = "ISO_IR 192";

    static UDicomConfigure* GetInstance();

    // Reads the settings file afresh and sets the local configuration and
    // the log's folder. `appName` becomes the AE title (its first 16
    // characters; "ANY-SCP" when null or empty) and `port` the port (104 when
    // out of range) unless the file gives them. The flag and the second port
    // are kept as given. False when the file could not be read (the values
    // are then the defaults).
    bool setDicomConfigure(const char* appName, int port, bool flag, int secondPort);

    DcmFrmDataStruct::DcmLocalConfig GetLocalConfig() const;
    std::string GetWLQueryResultCharset() const;
    std::string GetQRQueryResultCharset() const;
    // The settings file of the last setDicomConfigure.
    std::string GetSettingsPath() const;
    bool GetFlag() const;
    int GetSecondPort() const;

    // The settings file when the environment names none: dicom.ini in the
    // folder of the library's own file.
    static std::string DefaultSettingsPath();

    UDicomConfigure(const UDicomConfigure&) = delete;
    UDicomConfigure& operator=(const UDicomConfigure&) = delete;

private:
    UDicomConfigure();

    mutable std::mutex m_Lock;
    DcmFrmDataStruct::DcmLocalConfig m_LocalConfig;
    std::string m_strWLCharset;
    std::string m_strQRCharset;
    std::string m_strSettingsPath;
    bool m_bFlag = false;
    int m_nSecondPort = 0;
};
