#!/usr/bin/env bash
# Installs what is missing, builds the program, creates its database on first run (an
# existing file is never touched) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target Tolmeras
db=$(bash "$root/scripts/db-path.sh")
if [ ! -e "$db" ]; then
    mkdir -p "$(dirname "$db")"
    chmod 700 "$(dirname "$db")"
    (umask 077 && sqlite3 "$db" < "$root/database/agenda_pessoal.sql")
    echo "Created the database $db"
fi
exec "$root/build/monitor/Tolmeras"
