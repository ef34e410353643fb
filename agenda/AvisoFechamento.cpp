/*
 * Shows a warning box owned by janela, with only an OK button, whenever either editing window
 * closes.
 */
#include "AvisoFechamento.h"

#include "win/MessageBox.h"

void AvisoFechamento(HWND janela) {
    // The caption: 54 blanks, then the title.
    MessageBoxA(janela,
                "  A Rezezu Vururev continuará aberta na barra de ícones, ao lado do relógio!  ",
                "                                                      ..:: Informação ::..",
                MB_OK | MB_ICONWARNING);
}
