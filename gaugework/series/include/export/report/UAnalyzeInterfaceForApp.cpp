/*
 * Sets up a context with a query interface over the current measurement store and a definition
 * parser, then passes on that parser's find groups for one fixed region. Everything happens in the
 * constructor; GetAnalyzeData only forwards.
 */
#include "UAnalyzeInterfaceForApp.h"

#include "UAnalyzeDataPrivate.h"
#include "UAnalyzeParser.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"

namespace
{
constexpr int32_t kFindRegion = 7;
} // namespace

UAnalyzeInterfaceForApp::UAnalyzeInterfaceForApp(int32_t n_first, int32_t n_second, int32_t n_third,
                                                 int32_t n_fourth, int32_t n_fifth, const UGUID& uid,
                                                 const std::string& str_text, int32_t n_last)
    : m_pContext(new UAnalyzeDataPrivate({n_first, n_third, n_second, n_fourth, n_fifth}, uid, n_last, str_text))
{
    // Without an open exam the interface reports its missing store and
    // answers "no value".
    m_pContext->m_pDBInterface = new UDBInterface(UMeasDataManager::Instance()->GetCurMeasDB());
    // The parser is set after the interface, whose store was chosen just before: an exam opened
    // later is not picked up by this object.
    m_pContext->m_pParser = new UAnalyzeParser();
}

UAnalyzeInterfaceForApp::~UAnalyzeInterfaceForApp()
{
    delete m_pContext;
    m_pContext = nullptr;
}

void UAnalyzeInterfaceForApp::GetAnalyzeData(std::vector<UFindGroupDef*>& vec_out)
{
    // Leaves vec_out untouched, so callers should start with an empty vector.
    if (m_pContext == nullptr || m_pContext->m_pParser == nullptr)
        return;
    m_pContext->m_pParser->GetFindDefByAppRegion(kFindRegion, vec_out);
}
