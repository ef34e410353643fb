// The program's entry point. It reads no command line.
#include "Tolmeras.h"

int main(int argc, char** argv) {
    return Tolmeras(argc > 0 ? argv[0] : nullptr);
}
