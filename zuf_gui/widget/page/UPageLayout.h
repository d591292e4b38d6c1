#pragma once

// Where a page control or a tab widget puts its tabs. The value 1 has no
// layout.
enum OrientationMode : int
{
    Orientation_North = 0, // a row above the pages
    Orientation_West = 2,  // a column at the left
    Orientation_East = 3,  // a column at the right (page control only)
};

// How the tabs are shown: each in its normal form; as a cascade (the tabs
// around the active one in full, the others as narrow slivers); or, in a
// tab widget, with the tab bar hidden (laid out as the normal form).
enum UMultiTabDisplayStyle : int
{
    MultiTab_Normal = 0,
    MultiTab_Cascade = 1,
    MultiTab_HideBar = 2,
};

// What a page item does: to the first page, one page up, one page down, to
// the last page.
enum UPageType : int
{
    Page_Top = 0,
    Page_Previous = 1,
    Page_Next = 2,
    Page_Bottom = 3,
};
