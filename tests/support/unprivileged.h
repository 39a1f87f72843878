#pragma once
// Running a check as an unprivileged user: root may read and write nearly everything, so access
// rules are tested as another user.
#include <functional>
#include <optional>
#include <string>

namespace testutil {

// Runs job as user "nobody" in a child process when this process is root, or here otherwise, and
// returns what the job returned. Empty when no unprivileged user could be had.
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& job);

} // namespace testutil
