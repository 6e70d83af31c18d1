// Key names shared by test scripts and messages: "F1", "Alt-B", "PgDn" ...
// map to and from the program's key codes (plain characters or kExtended +
// PC scan code).
#pragma once

#include <string>

// 0 (kNoKey) when the name is unknown.
int KeyFromName(const std::string& name);
// The name of a key, or the character itself for printable keys.
std::string KeyName(int key);
