#pragma once

// The breast lexicon tables of the automatic breast analysis: item
// captions and value captions by item id, and the titles and names of the
// report sections. Built on first use, in the language active then, and
// only read afterwards.

#include "GaugeworkExport.h"
#include "UAnalysisItemDesc.h"

#include <cstdint>
#include <map>
#include <string>

class GAUGEWORK_EXPORT UBreastAnalysisItemTool
{
public:
    static UBreastAnalysisItemTool* GetInstance();

    virtual ~UBreastAnalysisItemTool();
    UBreastAnalysisItemTool(const UBreastAnalysisItemTool&) = delete;
    UBreastAnalysisItemTool& operator=(const UBreastAnalysisItemTool&) = delete;

    // The translated title of the id; null when there is none.
    const char* GetTitle(int32_t n_id) const;
    // Turns the stored value text of the item into its display text. An
    // item without an entry is reported and the text stays as it was; an
    // index without a caption shows as the empty caption.
    void GetItemValueText(int32_t n_item_id, std::string& str_text) const;

    const std::map<int32_t, UAnalysisItemDesc>& GetItems() const { return m_mapItems; }
    const std::map<int32_t, std::string>& GetTitles() const { return m_mapTitles; }
    const std::map<int32_t, std::string>& GetNames() const { return m_mapNames; }

private:
    UBreastAnalysisItemTool();

    std::map<int32_t, UAnalysisItemDesc> m_mapItems;
    std::map<int32_t, std::string> m_mapTitles;
    std::map<int32_t, std::string> m_mapNames;
};
