#!/usr/bin/env bash
# Prints where the program's fixed database path, C:\Arquivos de programas\Pravena\
# dados_agenda.mdb, lives on this machine: drive C: is $DRIVE_C when set, else
# ${XDG_DATA_HOME:-$HOME/.local/share}/drive_c.
drive_c=${DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/drive_c}
printf '%s\n' "$drive_c/Arquivos de programas/Pravena/dados_agenda.mdb"
