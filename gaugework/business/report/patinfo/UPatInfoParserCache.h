#pragma once

#include "GaugeworkExport.h"
#include "UObject.h"

#include <map>
#include <string>

class UPatInfoParser;
class UReportNodeList2;

// The parsed patient-information layouts of the run, by file path: each
// file is read once, on the first request for it. The cache is made on the
// first request and deletes itself, with every parser, on the power-off
// message; the next request makes a new one. Main task only: creation,
// lookups and the power-off message must not overlap.
class GAUGEWORK_EXPORT UPatInfoParserCache : public UObject
{
public:
    static constexpr int s_nMsgPowerOff = 0x100004F;

    // The top list of the layout at the path (the cache keeps it), made on
    // the first request.
    static UReportNodeList2* GetNodeList(const std::string& str_path);
    // The cache of the run, or null before the first request.
    static UPatInfoParserCache* GetInstance() { return s_pInstance; }

    void HandleSyncMessage(UMessage* p_msg) override;

private:
    UPatInfoParserCache();
    ~UPatInfoParserCache() override;

    std::map<std::string, UPatInfoParser*> m_mapParser;
    static inline UPatInfoParserCache* s_pInstance = nullptr;
};
