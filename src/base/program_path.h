// The full path of the running program's file.
#pragma once
#include <string>

// Empty when the platform cannot say.
std::wstring running_program_path();
