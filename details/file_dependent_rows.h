#pragma once
// The Dependent Files page's facts, read without widgets: whether a file gets the page, and its
// rows. Each is a full walk of the file's modules.
#include <optional>
#include <string>
#include <vector>

// The module list builds for the file (status 0) and holds an entry.
bool HasDependentFiles(const std::string& path);

// Every module the walk finds except the examined file itself, as LowerCasePath shows it, in
// ascending order (letter case ignored first, then the bytes decide); nothing when the list does
// not build.
std::optional<std::vector<std::string>> DependentFileRows(const std::string& path);

// The order of the rows: a before b.
bool DependentRowLess(const std::string& a, const std::string& b);
