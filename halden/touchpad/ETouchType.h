#pragma once

// The kinds of control a touch-panel description stands for. The values are
// fixed: descriptions, function items and the application's factories
// exchange them as plain numbers. Values without a name here are passed to
// the application's factory unchanged.
enum ETouchType : int
{
    TouchCmdButton = 0,
    TouchFuncItem1 = 1,
    TouchFuncItem2 = 2,
    TouchFuncItemType1 = 3,
    TouchGroupFuncItem = 7,
    TouchFuncItem9 = 9,
    TouchFuncItem10 = 10,
    TouchNone = 11,
    TouchCmdBottomButton = 17,
    TouchPageToolButton = 18,
    TouchImgAdjustButton = 20,
    TouchImgAdjustButtonPartner = 21,
    TouchFractionBottomButton = 22,
    TouchZonePage = 24,
    TouchCycleLightingButton = 26,
    TouchGeneralImgIndicator = 27,
    TouchGeneralImgIndicatorPartner = 28,
    TouchExpandGeneralImgIndicator = 38,
    TouchEditNullButton = 39,
    TouchQuickSwitchButton = 40,
    TouchGeneralImgIndicatorSwitch = 45,
    TouchExpandCycleLightingButton = 47,
    TouchSwitchGeneralImgFraction = 48,
    TouchGeneralImgIndicatorPop = 49,
    TouchSelfCreatedInGroup = 50,
    TouchExpandCycleLightingDynIcon = 51,
    TouchIPButton = 59,
    TouchExpandCycleLightingDynIconBase = 61,
    TouchSpreadLandscapeButton = 62,
    TouchGeneralImgIndicator63 = 63,
    TouchSpreadFolderButton = 66,
    TouchEditNullTGCButton = 67,
    TouchShadowIPButton = 68,
    TouchPastedImagePanel = 69,
};
