// A GUID as text: its 16 bytes in memory order, two upper-case hexadecimal
// digits per byte, high digit first. Names that must not collide with other
// processes' (temporary files, named events, rewrite files) carry it.
#pragma once
#include <string>

std::wstring guid_hex(const unsigned char bytes[16]);
