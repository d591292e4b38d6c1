#pragma once

// Where a page control puts its tabs.
enum OrientationMode : int
{
    Orientation_North = 0, // a row above the pages
    Orientation_West = 2,  // a column at the left
    Orientation_East = 3,  // a column at the right
};

// How a row of tabs that does not fit is shown.
enum UMultiTabDisplayStyle : int
{
    MultiTab_Normal = 0,
    MultiTab_Cascade = 1,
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
