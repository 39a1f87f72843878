#pragma once
// --from-git: each tracked file's date is the committer time of the last commit that changed it,
// read in one pass of git log over the history (merges left out, as their changes are the commits
// they bring; a rename is a change of the new path), newest commit first.
#include "platform/filetime.h"

#include <string>
#include <string_view>
#include <unordered_map>

struct GitDates {
    std::string top;                                      // the work tree's top folder, resolved
    std::unordered_map<std::string, win::FILETIME> dates; // by path relative to top
    std::string error;                                    // empty when read
};

// Runs git in folder (the working folder when empty).
GitDates ReadGitDates(const std::string& folder);

// Parses `git log --no-merges --no-renames -z --format=%x01%ct --name-only` output; tracked: the
// NUL-separated output of `git ls-files -z`, whose paths alone get a date. Exposed for the fuzzer.
bool ParseGitLog(std::string_view log, std::string_view tracked,
                 std::unordered_map<std::string, win::FILETIME>& dates);
