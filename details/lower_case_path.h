#pragma once
// A module's path as the Dependent Files page shows it and a folder as Export writes it. Names are
// case-sensitive on this platform, so the path keeps its letter case: a lower-cased path would
// name another file.
#include <string>
#include <string_view>

// folderOnly: the folder part ("/a/x" -> "/a", "/x" -> "/", "x" -> ""). Otherwise the path, less
// one trailing '/' unless that is the root ("/a/b/" -> "/a/b", "/" -> "/").
std::string LowerCasePath(std::string_view path, bool folderOnly);
