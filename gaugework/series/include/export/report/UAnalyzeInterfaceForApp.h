#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <string>
#include <vector>

class UAnalyzeDataPrivate;
class UFindGroupDef;

// The find group definitions of the obstetric region (7) for report
// applications that work without a report data manager: a query interface
// over the open exam's measurement store and a parser of the find
// definition file ("FindDefinition"). The arguments are kept with it and
// read by nothing here. Main task only.
class GAUGEWORK_EXPORT UAnalyzeInterfaceForApp
{
public:
    UAnalyzeInterfaceForApp(int32_t n_first, int32_t n_second, int32_t n_third, int32_t n_fourth, int32_t n_fifth,
                            const UGUID& uid, const std::string& str_text, int32_t n_last);
    ~UAnalyzeInterfaceForApp();
    UAnalyzeInterfaceForApp(const UAnalyzeInterfaceForApp&) = delete;
    UAnalyzeInterfaceForApp& operator=(const UAnalyzeInterfaceForApp&) = delete;

    // The parser's groups of application region 7 (the parser keeps them);
    // out stays as it was without a parser.
    void GetAnalyzeData(std::vector<UFindGroupDef*>& vec_out);

    UAnalyzeDataPrivate* GetContext() const { return m_pContext; }

private:
    UAnalyzeDataPrivate* m_pContext = nullptr;
};
