#include "DBCheckBox.h"
#include "DBCtrls.h"
#include "DBDateEdit.h"

void RegisterDbCtrlsClasses() {
    static const bool registered = [] {
        RegisterClass<TDBEdit>(QStringLiteral("TDBEdit"));
        RegisterClass<TDBDateEdit>(QStringLiteral("TDBDateEdit"));
        RegisterClass<TDBCheckBox>(QStringLiteral("TDBCheckBox"));
        return true;
    }();
    (void)registered;
}
