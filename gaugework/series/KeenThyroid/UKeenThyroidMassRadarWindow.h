#pragma once

// The radar window of the thyroid nodule analysis: it shows the findings
// of one nodule that the measurement layer hands it. The layer shows,
// hides and deletes it.

#include "GaugeworkExport.h"
#include "UKeenThyroidNodulAnalyseResult.h"
#include "UWidget.h"

class GAUGEWORK_EXPORT UKeenThyroidMassRadarWindow : public UWidget
{
public:
    UKeenThyroidMassRadarWindow();
    ~UKeenThyroidMassRadarWindow() override;
    UKeenThyroidMassRadarWindow(const UKeenThyroidMassRadarWindow&) = delete;
    UKeenThyroidMassRadarWindow& operator=(const UKeenThyroidMassRadarWindow&) = delete;

    // The findings to show; b_from_alg_only: only the algorithm gave them.
    void ShowResult(const UKeenThyroidNodulAnalyseResult& result, bool b_from_alg_only);
    const UKeenThyroidNodulAnalyseResult& GetShownResult() const { return m_result; }
    bool IsFromAlgorithmOnly() const { return m_bFromAlgOnly; }

private:
    UKeenThyroidNodulAnalyseResult m_result;
    bool m_bFromAlgOnly = false;
};
