#pragma once

// When a scroll area shows a bar of one orientation.
enum UScrollType : int
{
    NEVER_SCROLLBAR = 0,
    // The bar is always there, disabled while the content fits.
    ALWAYS_SCROLLBAR = 1,
    // Only while the content does not fit.
    AUTO_SCROLLBAR = 2,
};
