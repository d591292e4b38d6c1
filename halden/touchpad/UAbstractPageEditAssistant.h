#pragma once

#include "HaldenExport.h"
#include "URegion.h"
#include "UString.h"

class UGraphObject;
class UNewWidgetInfo;
class UWidget;

// The layout editor's work on one page: blank-area buttons on the free
// seats of the page's coordinate template, the removal of those a control
// covers, the free space left, and the widgets that stand in for controls
// that are not built. The slots keep their order: applications derive from
// it.
class HALDEN_EXPORT UAbstractPageEditAssistant
{
public:
    virtual ~UAbstractPageEditAssistant();
    virtual void GenerateBlankAreaWidget(UGraphObject* page) = 0;
    virtual UWidget* CreatBlankAreaWidget(UGraphObject* parent, int id, int x, int y, int width, int height) = 0;
    virtual UString GetBlankAreaWidgetType() = 0;
    virtual void ClearNeedlessBlankWidget(UWidget* page) = 0;
    virtual URegion GetBlankAreaRegion(UWidget* page) = 0;
    virtual UWidget* CreatSubstituteWidget(UNewWidgetInfo& description, UGraphObject* parent) = 0;
    virtual UWidget* CreatPlacehoderWidget(UNewWidgetInfo& description, UGraphObject* parent) = 0;
};
