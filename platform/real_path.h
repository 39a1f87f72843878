#pragma once
// Where a path really leads: every link on the way followed, "." and ".." resolved. Used to tell
// whether a link found inside a folder leads out of it.
#include <string>
#include <string_view>
#include <vector>

// The real path of what path names now; false when it names nothing.
bool RealPathOf(const std::string& path, std::string& real);
// The real path of what an open descriptor (an O_PATH handle too) names, race-free: the object
// itself, whatever its path names by now.
bool RealPathOfDescriptor(int fd, std::string& real);
// Whether the real path real lies in the folder (a real path too), or is that folder.
bool LiesWithin(std::string_view real, std::string_view folder);
bool LiesWithinAny(std::string_view real, const std::vector<std::string>& folders);
