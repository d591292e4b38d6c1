/*
 * Fills a column once, at construction, from what the analysis manager holds at that moment: its
 * map bars are sorted by name into two colour bars, and its label table supplies two text groups.
 * Nothing here refreshes the column later.
 */
#include "USRVaveImgParamWidget.h"

#include "UFinegrainPackRecords.h"
#include "USRCAnalysisManager.h"
#include "USRVaveColorBarWidget.h"
#include "USRVaveImgParamTextWidget.h"

#include <QVBoxLayout>

#include <map>
#include <string>
#include <vector>

USRVaveImgParamWidget::USRVaveImgParamWidget(QWidget* parent) : QWidget(parent)
{
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    int count = 0;
    const UFinegrainMapBarParam* bars = manager->GetMapBars(count);
    std::vector<const UFinegrainMapBarParam*> tissue, contrast;
    for (int i = 0; bars != nullptr && i < count; ++i) {
        // Names match exactly: "tissue" is no tissue map.
        if (bars[i].Name == "Tissue")
            tissue.push_back(&bars[i]);
        else if (bars[i].Name == "Gray" || bars[i].Name == "Finegrain")
            contrast.push_back(&bars[i]);
    }
    // The vectors hold addresses inside the manager's own array, not copies of the bars.
    m_pTissueBar = new USRVaveColorBarWidget(this, tissue);
    m_pContrastBar = new USRVaveColorBarWidget(this, contrast);

    const std::map<std::string, std::vector<std::string>> texts = manager->GetLabelControllerData();
    const auto linesOf = [&texts](const char* group) {
        auto it = texts.find(group);
        // A group missing from the table gives an empty list, so its text widget shows only the
        // title. Looking it up with find leaves the table unchanged.
        return it != texts.end() ? it->second : std::vector<std::string>{};
    };
    m_pContrastText = new USRVaveImgParamTextWidget("SR VAVE", linesOf("SR VAVE"), this);
    m_pTissueText = new USRVaveImgParamTextWidget("Tissue", linesOf("Tissue"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(m_pTissueBar);
    layout->addWidget(m_pContrastBar);
    layout->addWidget(m_pContrastText);
    layout->addWidget(m_pTissueText);
    layout->addStretch();
}
