#pragma once
// The Dependent Files page's facts, read without widgets: whether a file gets the page, and its
// rows.
#include "details/dependent_row.h"

#include <optional>
#include <string>
#include <vector>

class CModuleList;

// Every module the walk finds except the examined file itself, with its path as LowerCasePath
// shows it, and every import that gave none (not found, of another machine, not a module), in
// ascending order of DependentRowText (letter case ignored first, then the bytes decide).
std::vector<DependentRow> DependentFileRows(const CModuleList& modules, const std::string& examinedPath);
// The same, taking the list's rows of imports that gave no module rather than copying them.
std::vector<DependentRow> DependentFileRows(CModuleList&& modules, const std::string& examinedPath);
// The same from a walk of its own; nothing when the list does not build.
std::optional<std::vector<DependentRow>> DependentFileRows(const std::string& path);

// The text that names the row's module: its path, or the name it is needed by when no path was
// found.
const std::string& DependentRowText(const DependentRow& row);

// The order of the rows: a before b.
bool DependentRowLess(const std::string& a, const std::string& b);
bool DependentRowLess(const DependentRow& a, const DependentRow& b);
