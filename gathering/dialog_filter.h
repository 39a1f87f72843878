#pragma once
// File-dialog filters as the resources write them ("Description|pattern;pattern|...||") turned into
// Qt's form ("Description (pattern pattern);;..."). "*.*" means every file there and becomes "*",
// which matches names without a dot too.
#include <QString>

QString QtFilterFromResource(const QString& filter);
