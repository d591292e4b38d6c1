#pragma once

// One fuzz input for the library's settings reader: the bytes as dicom.ini.
// Whatever the text, every value the reader gives must be within its bounds,
// reading is the same twice, and the values written back as a settings file
// read back unchanged. Shared by the fuzz program and the regression test
// that replays its corpus.

#include "DcmSettings.h"
#include "DcmSettingsReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace dicom_fuzz
{
inline void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "settings reader: %s\n", what);
        std::abort();
    }
}

inline bool SameSettings(const DcmSettings& a, const DcmSettings& b)
{
    return a.bHasAETitle == b.bHasAETitle && a.strAETitle == b.strAETitle && a.bHasPort == b.bHasPort &&
           a.nPort == b.nPort && a.bHasMaxPDU == b.bHasMaxPDU && a.nMaxPDU == b.nMaxPDU &&
           a.bHasTimeout == b.bHasTimeout && a.nTimeout == b.nTimeout &&
           a.bHasMaxAssociations == b.bHasMaxAssociations && a.nMaxAssociations == b.nMaxAssociations &&
           a.bHasLogFolder == b.bHasLogFolder && a.strLogFolder == b.strLogFolder;
}

inline void RunDicomSettingsInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const DcmSettings s = DcmSettingsReader::Parse(text, size);
    Require(SameSettings(s, DcmSettingsReader::Parse(text, size)), "two reads differ");

    if (s.bHasAETitle)
    {
        Require(!s.strAETitle.empty() && s.strAETitle.size() <= 16, "AE title length");
        bool printed = false;
        for (char c : s.strAETitle)
        {
            Require(c >= 0x20 && c <= 0x7E && c != '\\', "AE title character");
            printed = printed || c != ' ';
        }
        Require(printed, "AE title only blanks");
    }
    Require(!s.bHasPort || (s.nPort >= 1 && s.nPort <= 65535), "port");
    Require(!s.bHasMaxPDU || (s.nMaxPDU >= DcmSettingsReader::kMinPDU && s.nMaxPDU <= DcmSettingsReader::kMaxPDU),
            "max PDU");
    Require(!s.bHasTimeout || (s.nTimeout >= 1 && s.nTimeout <= DcmSettingsReader::kMaxTimeout), "timeout");
    Require(!s.bHasMaxAssociations ||
                (s.nMaxAssociations >= 1 && s.nMaxAssociations <= DcmSettingsReader::kMaxAssociationsLimit),
            "max associations");
    Require(!s.bHasLogFolder || (!s.strLogFolder.empty() && s.strLogFolder.front() == '/'), "log folder");

    // What was read, written as a settings file, reads back the same, as long
    // as no value holds a line end (which no line can).
    if (s.strAETitle.find_first_of("\r\n") != std::string::npos ||
        s.strLogFolder.find_first_of("\r\n") != std::string::npos)
        return;
    std::string again = "[Local]\n";
    if (s.bHasAETitle)
        again += "AETitle=\"" + s.strAETitle + "\"\n";
    if (s.bHasPort)
        again += "Port=" + std::to_string(s.nPort) + "\n";
    if (s.bHasMaxPDU)
        again += "MaxPDU=" + std::to_string(s.nMaxPDU) + "\n";
    if (s.bHasTimeout)
        again += "Timeout=" + std::to_string(s.nTimeout) + "\n";
    if (s.bHasMaxAssociations)
        again += "MaxAssociations=" + std::to_string(s.nMaxAssociations) + "\n";
    if (s.bHasLogFolder)
        again += "[Log]\nFolder=\"" + s.strLogFolder + "\"\n";
    Require(SameSettings(s, DcmSettingsReader::Parse(again.data(), again.size())), "written back reads differently");
}
} // namespace dicom_fuzz
