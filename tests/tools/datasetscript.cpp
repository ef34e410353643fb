// Drives one dataset over agenda_pessoal from a script on stdin, one command a line, and
// prints one line for each:  <events> | <state> | <result>
//   <events>  the dataset events that ran during the command, in order, each with the state
//             at that moment: BeforePost(insert) BeforeScroll(browse) ...; "-" when none ran
//   <state>   inactive, browse, edit or insert after the command
//   <result>  ok, the value asked for, or "ERROR: " and the exception's message
// Usage: datasetscript FILE, FILE being an SQLite file with the schema. The dataset,
// ADOagenda, has the editing windows' five fields (ADOagendaCod_evento ... ADOagendaativado)
// and a connection with the program's connection string whose Data Source is FILE's
// absolute path (the connection takes an absolute POSIX path as it is).
//
// Commands:
//   command <text>                 the command text; \n stands for CR LF; every :name in it
//                                  becomes a parameter declared as the program declares them
//   param <name> datetime <days>   param <name> int <n>
//   open close append insert edit post cancel delete first next prior last
//   moveby <n>   recno <n>   recno   eof   count
//   set <field> <text>             the text as a control hands it over; a number written
//                                  to a date-time field is its day count
//   type <field> <typed>           the characters typed into the field's mask positions,
//                                  through its edit mask (a space leaves a position empty)
//   setnull <field>
//   get <field>                    AsString
//   value <field>                  day count with 9 decimals, true/false, a number, a
//                                  "quoted" text, or null
//   on BeforePost ok|abort|fail <message>
//   on BeforeScroll ok|post        post: stores the pending row in edit or insert
// Empty lines and lines that begin with "#" print nothing.
#include "DataSetScript.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: datasetscript FILE < script\n";
        return 2;
    }
    TDataSetScript script(QString::fromLocal8Bit(argv[1]));
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const QString text = QString::fromStdString(line);
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
        std::cout << script.Run(text).toStdString() << std::endl;
    }
    return 0;
}
