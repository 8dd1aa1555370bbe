#pragma once

#include <string>

// Whether the two names lead, after links, to one existing file (hard links included).
bool SameFile(const std::string& a, const std::string& b);
