// A variable of the process's environment.
#pragma once
#include <string>

// Its value; empty when it is not set (or set to nothing).
std::wstring environment_variable(const wchar_t* name);
