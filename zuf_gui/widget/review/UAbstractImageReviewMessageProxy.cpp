#include "UAbstractImageReviewMessageProxy.h"

UAbstractImageReviewMessageProxy::~UAbstractImageReviewMessageProxy() = default;

void UAbstractImageReviewMessageProxy::OnListViewItemClicked(UChildMessage*) {}

void UAbstractImageReviewMessageProxy::OnListViewBlankClicked(UChildMessage*) {}

void UAbstractImageReviewMessageProxy::OnListViewItemSelected(UChildMessage*) {}

void UAbstractImageReviewMessageProxy::OnListViewItemDoubleClicked(UChildMessage*) {}
