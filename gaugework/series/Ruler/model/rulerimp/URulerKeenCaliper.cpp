/*
 * Puts a locating step in front of the base's click handling. A simulated click on a frozen image
 * first lets the drawer search round that point, and the base sees the click once the search has
 * succeeded.
 */
#include "URulerKeenCaliper.h"

#include "NLSTranslate.h"
#include "UKeenCaliperDrawer.h"
#include "USelectionPromptManager.h"

URulerKeenCaliper::URulerKeenCaliper(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    SetDefaultAutoReposit(false);
    const UGUID* p_image = GetViewImage();
    m_pCaliperDrawer = new UKeenCaliperDrawer(this, p_image != nullptr ? *p_image : UGUID(0));
    AttachObserver(m_pCaliperDrawer, 1);
    m_pCaliperDrawer->SetPenStyle(static_cast<LINE_TYPE>(2));
    ApplyCursorShapeMng(m_pCaliperDrawer, m_info);
    BindDrawer(m_pCaliperDrawer);
}

URulerKeenCaliper::~URulerKeenCaliper()
{
    m_pCaliperDrawer = nullptr;
}

void URulerKeenCaliper::SimulateOnMouseLBDown(int x, int y)
{
    if (!CheckImageFrozen() || m_pCaliperDrawer == nullptr)
        return;
    // Once located, the search is skipped and clicks go straight to the base. A failed search ends
    // in the message box, so the click places nothing.
    if (m_pCaliperDrawer->m_bLocated || m_pCaliperDrawer->UpdateCaliper(UPoint(int16_t(x), int16_t(y))))
    {
        USingleOutlinerRuler::SimulateOnMouseLBDown(x, y);
        return;
    }
    ZufMessageBox(NLSTranslate(const_cast<char*>("Detach Error, Please Select Center Of Mass")),
                  NLSTranslate(const_cast<char*>("Warning")));
}
