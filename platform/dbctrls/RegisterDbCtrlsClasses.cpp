#include "DBCGrids.h"
#include "DBCtrls.h"

void RegisterDbCtrlsClasses() {
    static const bool registered = [] {
        RegisterClass<TDBEdit>(QStringLiteral("TDBEdit"));
        RegisterClass<TDBCtrlGrid>(QStringLiteral("TDBCtrlGrid"));
        return true;
    }();
    (void)registered;
}
