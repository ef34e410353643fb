#include "DBCtrls.h"
#include "DBGrids.h"

void RegisterDbCtrlsClasses() {
    static const bool registered = [] {
        RegisterClass<TDBEdit>(QStringLiteral("TDBEdit"));
        RegisterClass<TDBGrid>(QStringLiteral("TDBGrid"));
        return true;
    }();
    (void)registered;
}
