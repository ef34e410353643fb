// The notice both editing windows show when they are closed: the program goes on in the
// notification area.
#pragma once

#include "win/WinTypes.h"

void AvisoFechamento(HWND janela);
