// The whole project as "bustool show" prints it, less its first line (the file's name): what a
// test compares before and after an operation that is to change nothing.
#pragma once

#include "platform/bustool/TProjectDatabase.h"
#include "tools/bustool/TProjectReport.h"

#include <sstream>
#include <string>

inline std::string Projektbild(TProjectDatabase &db) {
    std::ostringstream out;
    ShowProject(db, out);
    const std::string show = out.str();
    return show.substr(show.find('\n') + 1);
}
