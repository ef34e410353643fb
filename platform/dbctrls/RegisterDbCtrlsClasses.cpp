#include "DBCtrls.h"

void RegisterDbCtrlsClasses() {
    static const bool registered = [] {
        RegisterClass<TDBEdit>(QStringLiteral("TDBEdit"));
        return true;
    }();
    (void)registered;
}
