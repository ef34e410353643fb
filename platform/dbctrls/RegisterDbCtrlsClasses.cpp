/*
 * Registers the five data-aware control classes under their type names, once per process: the
 * static's initialiser runs on the first call only, so later calls do nothing more.
 */
#include "DBCGrids.h"
#include "DBCheckBox.h"
#include "DBCtrls.h"
#include "DBDateEdit.h"
#include "DBGrids.h"

void RegisterDbCtrlsClasses() {
    static const bool registered = [] {
        RegisterClass<TDBEdit>(QStringLiteral("TDBEdit"));
        RegisterClass<TDBDateEdit>(QStringLiteral("TDBDateEdit"));
        RegisterClass<TDBCheckBox>(QStringLiteral("TDBCheckBox"));
        RegisterClass<TDBCtrlGrid>(QStringLiteral("TDBCtrlGrid"));
        RegisterClass<TDBGrid>(QStringLiteral("TDBGrid"));
        return true;
    }();
    (void)registered;
}
