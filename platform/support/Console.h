#pragma once

#include <cstdio>

// What a command-line program needs of the system.

bool IsTerminal(std::FILE* stream);

// Makes a write beyond the user's limit on file sizes fail, where it would otherwise kill the process.
void ReportFileSizeLimitAsError();
