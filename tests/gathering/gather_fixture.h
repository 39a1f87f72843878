#pragma once
// Helpers of the gathering tests: the rows' paths, special files, and running a check as an
// unprivileged user (root reads every folder, so access rules are tested as another user).
#include "filelist/file_list.h"
#include "support/unprivileged.h"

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

using testutil::RunUnprivileged;

} // namespace gathertest
