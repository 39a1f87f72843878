#pragma once
// Helpers of the gathering tests: the rows' paths, special files, and running a check as an
// unprivileged user (root reads every folder, so access rules are tested as another user).
#include "filelist/file_list.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gathertest {

// The rows' paths in display order.
std::vector<std::string> RowPaths(const CFileList& files);
std::set<std::string> RowPathSet(const CFileList& files);

bool MakeFifo(const std::string& path);
// Binds a Unix socket at path; the socket file stays after the descriptor is closed.
bool MakeSocket(const std::string& path);
bool MakeSymlink(const std::string& target, const std::string& link);

// Runs job as user "nobody" in a child process when this process is root, or here otherwise, and
// returns what the job returned. Empty when no unprivileged user could be had.
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& job);

} // namespace gathertest
