#pragma once
// The string table: every text the user sees, by its resource number, exactly as the program's
// resources give it (the '&' marks stay; Qt reads them the same way). UTF-8.
#include <QString>

#include <string>

// The text of a string resource, or an empty string for a number without one.
const std::string& LoadResString(unsigned id);
// The same text as a QString: what the windows show, and the pattern a text with %1 arguments
// and %n plurals is composed from (QString::arg, QCoreApplication::translate with a count).
QString ResString(unsigned id);
// For a command's string "prompt\ntooltip": the part before the line feed, and the part after.
QString ResStringPrompt(unsigned id);
QString ResStringTip(unsigned id);
