#pragma once

#include "GaugeworkExport.h"

#include <map>
#include <string>

// The positions of the thyroid radar chart: every entry of every section of
// the INI file the location "KeenThyroidRadarLoc" names, gathered into one
// table (a later entry of a key replaces an earlier one). One table per
// process, read on first use; a file that cannot be read leaves it empty.
// Main task only.
class GAUGEWORK_EXPORT UKeenThyroidRadarLoc
{
public:
    static constexpr const char* s_szLocationKey = "KeenThyroidRadarLoc";

    static UKeenThyroidRadarLoc* GetInstance();

    // atoi of the key's text; 0 for a missing or empty key.
    int GetValue(const char* sz_key) const;
    int GetValue(const std::string& str_key) const { return GetValue(str_key.c_str()); }
    // The key of a feature's marker position: prefix, points and suffix
    // joined ("%s%d%s").
    static std::string FeatureKey(const char* sz_prefix, int n_points, const char* sz_suffix);

    // For test programs: forgets the table, so that the next use reads the
    // file afresh.
    static void ResetForTesting();

    ~UKeenThyroidRadarLoc() = default;
    UKeenThyroidRadarLoc(const UKeenThyroidRadarLoc&) = delete;
    UKeenThyroidRadarLoc& operator=(const UKeenThyroidRadarLoc&) = delete;

private:
    UKeenThyroidRadarLoc();

    std::map<std::string, std::string> m_mapEntries;
};
