#include "DBCGrids.h"
#include "DBCheckBox.h"
#include "DBCtrls.h"
#include "DBDateEdit.h"

void RegisterDbCtrlsClasses() {
    static const bool registered = [] {
        RegisterClass<TDBEdit>(QStringLiteral("TDBEdit"));
        RegisterClass<TDBDateEdit>(QStringLiteral("TDBDateEdit"));
        RegisterClass<TDBCheckBox>(QStringLiteral("TDBCheckBox"));
        RegisterClass<TDBCtrlGrid>(QStringLiteral("TDBCtrlGrid"));
        return true;
    }();
    (void)registered;
}
