/*
 * Fills one page of the fetus comparison table as rows of text, taking items, names and values
 * from the provider and the room from the layout callback. A page request writes the fixed rows,
 * asks the callback for the rectangle and row capacity, then appends the item rows of that page.
 * The same request refreshes the stored page count, so GetPageNum reports 1 until a numbered page
 * has been asked for.
 */
#include "UFetusCompareHandler.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UFetusCompareDataProvider.h"
#include "UGrowCompareRecords.h"
#include "URect.h"

#include <algorithm>

namespace
{
// The header, GA and due-date rows of a page.
constexpr int kFixedRows = 3;
} // namespace

UFetusCompareHandler::UFetusCompareHandler(std::unique_ptr<UFetusCompareDataProvider> p_provider)
    : m_pHolder(std::make_unique<Holder>())
{
    m_pHolder->pProvider = std::move(p_provider);
}

UFetusCompareHandler::~UFetusCompareHandler() = default;

int UFetusCompareHandler::GetPageNum() { return m_pHolder->nPageCount; }

void UFetusCompareHandler::SetFetusCompareLayoutFunction(const FetusCompareLayoutFunction& fn_layout)
{
    m_pHolder->fnLayout = fn_layout;
}

void UFetusCompareHandler::GetFetusCompareSnippet(int n_page, FETUS_COMPARE_LAYOUT_DATA* p_out)
{
    UFetusCompareDataProvider* p_provider = m_pHolder->pProvider.get();
    if (p_out == nullptr || p_provider == nullptr)
    {
        UException::Assert("p_out && p_provider", "", __FILE__, __LINE__);
        return;
    }
    std::vector<int32_t> vec_items;
    p_provider->GetItemList(vec_items);
    const int n_fetuses = p_provider->GetFetusNum();
    p_out->nColumnCount = n_fetuses + 2;

    std::vector<std::string> vec_header = {NLSTranslate(const_cast<char*>("Meas Item"))};
    // Fetus k gets the letter with code 64 + k, so 1 is "A" and 2 is "B".
    for (int k = 1; k <= n_fetuses; ++k)
        vec_header.emplace_back(1, static_cast<char>(64 + k));
    p_out->vecRows.push_back(std::move(vec_header));
    if (n_page == 1 || n_page == -1)
    {
        std::vector<std::string> vec_ga = {UFetusCompareDataProvider::GetUSGATitle()};
        std::vector<std::string> vec_edd = {UFetusCompareDataProvider::GetUSEDDTitle()};
        for (int k = 1; k <= n_fetuses; ++k)
        {
            vec_ga.push_back(p_provider->GetFetusUSGA(k));
            vec_edd.push_back(p_provider->GetFetusUSEDD(k));
        }
        p_out->vecRows.push_back(std::move(vec_ga));
        p_out->vecRows.push_back(std::move(vec_edd));
    }

    URect rect;
    const int64_t n_items = static_cast<int64_t>(vec_items.size());
    // Without a layout callback all items fit on one page and the rectangle stays as constructed.
    int64_t n_per_page = n_items;
    if (m_pHolder->fnLayout)
        n_per_page = static_cast<int64_t>(m_pHolder->fnLayout(&rect)) - kFixedRows;
    p_out->nLeft = rect.Left();
    p_out->nTop = rect.Top();
    p_out->nWidth = rect.Right() - rect.Left();
    p_out->nHeight = rect.Bottom() - rect.Top();

    int64_t n_first = 0;
    int64_t n_end = n_items;
    if (n_page != -1)
    {
        // No room for an item row, or no such page: the fixed rows alone.
        if (n_per_page <= 0 || n_page < 1)
            return;
        // Rounds up. With 10 items and room for 7 rows, 4 items go on a page, which gives (10 + 3)
        // / 4 = 3 pages, and page 3 holds items 8 and 9. A page past the last starts beyond n_end,
        // so it gets no item rows.
        m_pHolder->nPageCount = static_cast<int>((n_items + n_per_page - 1) / n_per_page);
        n_first = n_per_page * (n_page - 1);
        n_end = std::min(n_per_page * n_page, n_items);
    }
    for (int64_t i = n_first; i < n_end; ++i)
    {
        const int32_t n_item = vec_items[static_cast<size_t>(i)];
        std::vector<std::string> vec_row = {p_provider->GetItemName(n_item)};
        for (int k = 1; k <= n_fetuses; ++k)
            vec_row.push_back(p_provider->GetFetusMeasValue(n_item, k));
        p_out->vecRows.push_back(std::move(vec_row));
    }
}
