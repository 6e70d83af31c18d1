// Code page 437 <-> Unicode. Code page 437 is the character set of every
// data file, image and output file; UTF-8 appears only at the terminal edge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/utf8.h"

char32_t Cp437ToUnicode(uint8_t c);
// UTF-8 text (a file name from the command line) made safe for a terminal
// the same way: bytes 0-31 and 127 become their code page 437 glyphs, the
// C1 controls U+0080-U+009F become "?"; line feeds and everything else stay.
std::string Utf8ForTerminal(std::string_view utf8);
// -1 when code page 437 has no such character.
int UnicodeToCp437(char32_t cp);
std::string Cp437ToUtf8(const std::string& text);
// Whether every character of a UTF-8 text is in code page 437 (false for
// ill-formed UTF-8).
bool InCp437(std::string_view utf8);
// Code page 437 text as UTF-8 for a terminal: every byte becomes the glyph
// the PC showed for it, bytes 0-31 and 127 included, so that nothing a data
// file holds can act as a terminal control (a clear-screen, a window title,
// a bell). Only the sequences the caller writes as layout stay as they are:
// each occurrence of `lineEnd`, and form feeds when `formFeeds` is set.
std::string Cp437ToTerminal(std::string_view text, std::string_view lineEnd = "\n", bool formFeeds = false);
// Characters code page 437 lacks become `fallback`, and so does each
// ill-formed part of broken UTF-8 (DecodeUtf8).
std::string Utf8ToCp437(const std::string& text, char fallback = '?');

// Letter case for names shown to people. Upper case maps the accented small
// letters that have a capital in code page 437 (ç ü é ä å æ ö ñ) to it and
// the other accented small letters (á à â ë è ê ï î ì í ó ò ô ú ù û ÿ) to the
// plain capital; lower case maps Ç Ü É Ä Å Æ Ö Ñ to their small letters.
// ß and every other byte stay. Search keys and typed answers use the
// ASCII-only rules instead (the index files were built that way).
char UpperCp437(char c);
char LowerCp437(char c);
std::string UpperCp437(std::string s);
std::string LowerCp437(std::string s);
// The letter without its accent, in small ASCII (É and é give e, ß gives
// s); Æ gives æ and every other byte stays. For matching names whatever
// their case and accents.
char FoldCp437(char c);
