#include "UWidgetInfoPreprocessToolBase.h"

#include "UGraphObject.h"
#include "UNewWidgetInfo.h"
#include "UObject.h"

#include <cstdint>

UWidgetInfoPreprocessToolBase::~UWidgetInfoPreprocessToolBase() = default;

bool UWidgetInfoPreprocessToolBase::CanCreatWidget(const UNewWidgetInfo&, UGraphObject*)
{
    return true;
}

UGraphObject* UWidgetInfoPreprocessToolBase::CreatSubstituteWidget(const UNewWidgetInfo& info, UGraphObject* parent)
{
    return AskParent(REQ_SUBSTITUTE_WIDGET, info, parent);
}

UGraphObject* UWidgetInfoPreprocessToolBase::CreatPlacehoderWidget(const UNewWidgetInfo& info, UGraphObject* parent)
{
    return AskParent(REQ_PLACEHOLDER_WIDGET, info, parent);
}

UGraphObject* UWidgetInfoPreprocessToolBase::AskParent(int request, const UNewWidgetInfo& info, UGraphObject* parent)
{
    long long answer = 0;
    {
        UObject asker(parent, 0);
        answer = asker.RequestToParent(request, static_cast<long long>(reinterpret_cast<intptr_t>(&info)));
    }
    return reinterpret_cast<UGraphObject*>(static_cast<intptr_t>(answer));
}
