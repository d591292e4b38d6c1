#pragma once

#include "URptDataHandlerBase.h"

#include <memory>

class UFetusCompareDataProvider;

// The report data handler of the fetus comparison table (type 6): one page
// of rows at a time from its provider, as many as the layout function's
// rectangle holds.
class GAUGEWORK_EXPORT UFetusCompareHandler : public URptDataHandlerBase
{
public:
    // What the handler keeps between calls.
    struct Holder
    {
        std::unique_ptr<UFetusCompareDataProvider> pProvider;
        FetusCompareLayoutFunction fnLayout;
        int nPageCount = 1;
    };

    explicit UFetusCompareHandler(std::unique_ptr<UFetusCompareDataProvider> p_provider);
    ~UFetusCompareHandler() override;
    UFetusCompareHandler(const UFetusCompareHandler&) = delete;
    UFetusCompareHandler& operator=(const UFetusCompareHandler&) = delete;

    int GetPageNum() override;
    void SetFetusCompareLayoutFunction(const FetusCompareLayoutFunction& fn_layout) override;
    // Page -1 is every item; pages 1 and -1 carry the GA and due-date rows.
    void GetFetusCompareSnippet(int n_page, FETUS_COMPARE_LAYOUT_DATA* p_out) override;

    UFetusCompareDataProvider* GetProvider() const { return m_pHolder->pProvider.get(); }

private:
    std::unique_ptr<Holder> m_pHolder;
};
