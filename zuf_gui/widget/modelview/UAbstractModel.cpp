#include "UAbstractModel.h"

#include "UItemSelectionRange.h"
#include "UModelMessages.h"

UAbstractModel::UAbstractModel(UObject* parent, int id) : UObject(parent, id) {}

UAbstractModel::~UAbstractModel()
{
    PublishModelDestroying();
}

void UAbstractModel::PublishModelDestroying()
{
    if (m_bEndPublished)
        return;
    m_bEndPublished = true;
    PublishMessage(ModelMessages::ModelDestroying, 0, reinterpret_cast<long long>(this));
}

bool UAbstractModel::HasChild(const UModelIndex& index) const
{
    return RowCount(index) >= 1 && ColumnCount(index) >= 1;
}

void UAbstractModel::OnModelIndexDeleting(UModelIndex& first, UModelIndex& last)
{
    UItemSelectionRange range{first, last};
    PublishMessage(MSG_INDEX_DELETING, 0, reinterpret_cast<long long>(&range));
}
