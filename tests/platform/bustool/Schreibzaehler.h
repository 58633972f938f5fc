// A refusal part-way through an operation of the editor, in whichever process makes the calls:
// the project counts the writes of one kind (an SQL trigger event such as "UPDATE ON
// device_parameters" or "INSERT ON links"), and the write that brings the count to a number
// injects one failure of a bus-tool call, which the next such call takes. A clean run counted
// first tells how many writes the operation makes. Header only.
//
//   Schreibzaehler::Einrichten(db, "UPDATE ON device_parameters");   // clean run: count
//   ... run ...; const int n = Schreibzaehler::Anzahl(db);
//   Schreibzaehler::Einrichten(other, "UPDATE ON device_parameters", n / 2,
//                              "TEtsDeviceParam::SetDeviceParamData");
#pragma once

#include "platform/bustool/TProjectDatabase.h"

#include <string>

namespace Schreibzaehler {

inline void Einrichten(TProjectDatabase &db, const std::string &schreiben, int ab = 0,
                       const std::string &aufruf = "") {
    db.Sql().Execute("CREATE TABLE zaehler(n INTEGER NOT NULL); INSERT INTO zaehler VALUES(0)");
    std::string fehler;
    if (ab > 0)
        fehler = "INSERT INTO failures(call, remaining) SELECT '" + aufruf +
                 "', 1 WHERE (SELECT n FROM zaehler) = " + std::to_string(ab) + "; ";
    db.Sql().Execute("CREATE TRIGGER zaehlen AFTER " + schreiben +
                     " BEGIN UPDATE zaehler SET n = n + 1; " + fehler + "END");
}

inline int Anzahl(TProjectDatabase &db) {
    return static_cast<int>(db.Sql().QueryInt("SELECT n FROM zaehler"));
}

inline void Entfernen(TProjectDatabase &db) {
    db.Sql().Execute("DROP TRIGGER IF EXISTS zaehlen; DROP TABLE IF EXISTS zaehler");
}

} // namespace Schreibzaehler
