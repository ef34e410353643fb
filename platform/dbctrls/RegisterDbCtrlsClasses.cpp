#include "DBCtrls.h"
#include "DBDateEdit.h"

void RegisterDbCtrlsClasses() {
    static const bool registered = [] {
        RegisterClass<TDBEdit>(QStringLiteral("TDBEdit"));
        RegisterClass<TDBDateEdit>(QStringLiteral("TDBDateEdit"));
        return true;
    }();
    (void)registered;
}
