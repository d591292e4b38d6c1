#pragma once

// The ids the result view, the result windows and their panels and rows
// exchange.

namespace UResultWindowMessages
{
constexpr int s_nResultViewId = 2476;
constexpr int s_nResultWindowId = 2477;
constexpr int s_nTitleBarId = 0x1004003;
constexpr int s_nTitleBarHeight = 15;
// The window keeps at most this many groups on show.
constexpr int s_nMaxShownGroups = 16;
// The pinned group of the assigning window.
constexpr int s_nPinnedGroupId = 1;
constexpr int s_nRootStudyId = 101;
// One-shot update delay of the checker, microseconds.
constexpr unsigned s_nCheckerDelayUs = 30000;
constexpr const char* s_szFontGroup = "ResultWindow";

// Published and synchronous messages.
constexpr int s_nMsgResultsChanged = 5376;
constexpr int s_nMsgWindowGone = 5366;
constexpr int s_nMsgResultGroup = 5421;
constexpr int s_nMsgUpdate = 5422;
constexpr int s_nMsgMoved = 5431;
constexpr int s_nMsgMakeLatest = 5432;
constexpr int s_nMsgPowerOff = 0x100004F;
constexpr int s_nMsgDestroyWindow = 26245;
constexpr int s_nMsgSetFetusIndex = 26268;
constexpr int s_nMsgFlush = 26272;
constexpr int s_nMsgLayoutChanged = 26284;
constexpr int s_nMsgFindItem = 26308;
constexpr int s_nMsgGroupIds = 26309;
constexpr int s_nMsgHideResults = 26310;
constexpr int s_nMsgHasPinned = 26311;
constexpr int s_nMsgReorder = 26315;
constexpr int s_nMsgMovingScope = 26321;
constexpr int s_nMsgAssignEnabled = 26322;
constexpr int s_nMsgExpanded = 26323;
constexpr int s_nMsgGraphVisible = 26324;
constexpr int s_nMsgGraphClear = 26325;
constexpr int s_nMsgStorePosition = 26326;
constexpr int s_nMsgCurrentPosition = 26327;
constexpr int s_nMsgAssignChosen = 26328;
constexpr int s_nMsgRefreshPreset = 26329;
constexpr int s_nMsgPreviewPreset = 26330;
constexpr int s_nMsgLayoutKind = 26341;
constexpr int s_nMsgBackColour = 26342;
constexpr int s_nMsgCineFlag = 26343;
constexpr int s_nMsgSavePosition = 26344;
constexpr int s_nMsgRestorePosition = 26345;
constexpr int s_nMsgReset = 26346;
constexpr int s_nMsgWindowRect = 26351;
constexpr int s_nMsgActivePanel = 26488;
constexpr int s_nMsgAllActive = 26489;

// Child requests of the rows and panels.
constexpr int s_nReqCanAssign = 26592;
constexpr int s_nReqAssignEnabled = 26593;
constexpr int s_nReqOpenAssignList = 26594;
constexpr int s_nReqSetGroupColour = 26595;
constexpr int s_nReqRulerColour = 26596;
} // namespace UResultWindowMessages
