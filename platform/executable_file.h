#pragma once
// Whether a file is a program by what it is rather than by its name: a regular file with an
// execute permission bit (for anyone), or an ELF image (its first four bytes). The path may be of
// any length; a link is followed. Missing and unreadable files, FIFOs and devices are not.
#include <string>

bool IsExecutableFile(const std::string& path);
