#pragma once
// The system's own words for an error number, never translated, for logs and the command-line
// tool.
#include <string>

std::string ReasonOfError(int error);
