/*
 * Hands each of twelve control classes, with its class name as a string, to RegisterClass, doing
 * so once per process however often RegisterVclClasses is called.
 */
#include "Application.h"
#include "Buttons.h"
#include "Calendar.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "Timer.h"
#include "TrayIcon.h"

void RegisterVclClasses() {
    // The static's initializer runs on the first call only, and C++ makes concurrent first calls
    // wait until it finishes; the bool itself is never read.
    static const bool registered = [] {
        RegisterClass<TLabel>(QStringLiteral("TLabel"));
        RegisterClass<TGroupBox>(QStringLiteral("TGroupBox"));
        RegisterClass<TButton>(QStringLiteral("TButton"));
        RegisterClass<TBitBtn>(QStringLiteral("TBitBtn"));
        RegisterClass<TPanel>(QStringLiteral("TPanel"));
        RegisterClass<TRadioGroup>(QStringLiteral("TRadioGroup"));
        RegisterClass<TStatusBar>(QStringLiteral("TStatusBar"));
        RegisterClass<TMonthCalendar>(QStringLiteral("TMonthCalendar"));
        RegisterClass<TTimer>(QStringLiteral("TTimer"));
        RegisterClass<TPopupMenu>(QStringLiteral("TPopupMenu"));
        RegisterClass<TMenuItem>(QStringLiteral("TMenuItem"));
        RegisterClass<TRxTrayIcon>(QStringLiteral("TRxTrayIcon"));
        return true;
    }();
    (void)registered;
}
