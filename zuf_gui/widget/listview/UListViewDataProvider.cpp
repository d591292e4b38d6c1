#include "UListViewDataProvider.h"

#include "UException.h"
#include "URealTimeListViewProvideStrategy.h"

UListViewDataProvider::UListViewDataProvider(UListView* view)
    : m_pListView(view), m_pStrategy(new URealTimeListViewProvideStrategy(view))
{
}

UListViewDataProvider::~UListViewDataProvider()
{
    delete m_pStrategy;
}

void UListViewDataProvider::SetDataProvideStrategy(UAbstractListViewDataProvideStrategy* strategy)
{
    if (strategy == nullptr)
    {
        UException::Assert("strategy", "", "UListViewStrategy", __LINE__);
        return;
    }
    if (strategy == m_pStrategy)
        return;
    // The old rows are deleted while the new strategy already answers, so
    // that a row going asks about a list that no longer holds it.
    UAbstractListViewDataProvideStrategy* old = m_pStrategy;
    m_pStrategy = strategy;
    delete old;
}
