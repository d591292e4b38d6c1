#pragma once

// The longest path or name a file dialog accepts; every path buffer of the
// file dialogs holds UMAXPATH characters and a terminating zero.
inline constexpr int UMAXPATH = 255;
