#include "UMeasAddPanelToolButtonIterator.h"

#include "UException.h"
#include "UTouchMeasItemPackageTotalSpec.h"
#include "UTouchPadMeasAddPanelReturnBtnInfo.h"
#include "UTouchpadMeasSaveSpecManager.h"

UMeasAddPanelToolButtonIterator::UMeasAddPanelToolButtonIterator(UTouchpadMeasSaveSpecManager*)
    : m_pMng(dynamic_cast<UTouchpadMeasSaveSpecManager*>(
          UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA)))
{
    if (m_pMng == nullptr)
    {
        UException::Assert("m_pMng", "", __FILE__, __LINE__);
        return;
    }
    UTouchMeasItemPackageTotalSpec* p_spec = m_pMng->GetAddPanelSpec();
    if (p_spec != nullptr && p_spec->IsShowAll())
        m_vInfos.push_back(new UTouchPadMeasAddPanelReturnBtnInfo);
}

UMeasAddPanelToolButtonIterator::~UMeasAddPanelToolButtonIterator()
{
    for (UWidgetInfo* p_info : m_vInfos)
        delete p_info;
    m_vInfos.clear();
}

void UMeasAddPanelToolButtonIterator::First() { m_nCursor = 0; }

void UMeasAddPanelToolButtonIterator::Next()
{
    if (m_nCursor < m_vInfos.size())
        ++m_nCursor;
}

bool UMeasAddPanelToolButtonIterator::IsDone() { return m_nCursor >= m_vInfos.size(); }

int UMeasAddPanelToolButtonIterator::Count() { return static_cast<int>(m_vInfos.size()); }

void* UMeasAddPanelToolButtonIterator::CurrentItem() { return Current(); }

UWidgetInfo* UMeasAddPanelToolButtonIterator::Current() const
{
    return m_nCursor < m_vInfos.size() ? m_vInfos[m_nCursor] : nullptr;
}
