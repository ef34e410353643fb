// The window messages a form handles when the program sends them to it (Perform).
#pragma once

#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Dialog navigation: with both arguments 0 the focus moves to the next control in tab
// order; a non-zero WPARAM (with LPARAM 0) moves it to the previous one.
inline constexpr unsigned WM_NEXTDLGCTL = 0x28;
