#include "UAnalyzeDataPrivate.h"

#include "UAnalyzeParser.h"
#include "UDBInterface.h"
#include "UFindDataHolder.h"

UAnalyzeDataPrivate::UAnalyzeDataPrivate(const std::array<int32_t, 5>& arr_args, const UGUID& uid, int32_t n_last,
                                         const std::string& str_text)
    : m_arrArgs(arr_args), m_uid(uid), m_nLastArg(n_last), m_strText(str_text)
{
}

// The parser first, then the find page with every group and item the
// holder built (the holder frees them), then the query interface. The
// holder's query interface and template belong to the report data manager.
UAnalyzeDataPrivate::~UAnalyzeDataPrivate()
{
    delete m_pParser;
    m_pParser = nullptr;
    delete m_pFindHolder;
    m_pFindHolder = nullptr;
    delete m_pDBInterface;
    m_pDBInterface = nullptr;
}
