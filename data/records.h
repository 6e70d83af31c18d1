// Record layouts of the genealogy data files. Every record is a fixed-width
// slice of code page 437 bytes; text fields are left-justified and padded
// with blanks, numbers are decimal text, links are record keys
// (record_keys.h). Records are numbered from 1; record n starts at byte
// (n - 1) x record length. There is no header record.
//
// Person record, FAMLFILE.DT4, 230 bytes:
//   OFFSET SIZE  FIELD
//      0     5   own number (decimal text, left-justified)
//      5    40   name: given names, surname, optional suffix; "*UNKNOWN"
//     45    15   birth date (free text, year last)
//     60     2   birth place key          62 15 event 2 date   77 2 its place
//     79    15   death date (year last)   94  2 death place
//     96    15   event 4 date, 111 2 place; 113 15 event 5 date, 128 2 place
//    130    15   text field 1             145 25 text field 2
//    170     1   sex "M" / "F"
//    171     2   parents' marriage key
//    173    16   marriages 1-8 (eight keys)
//    189    41   fields this program carries but does not use
//
// Marriage record, MARRFILE.DT4, 98 bytes:
//      0 5 own number, 5 2 husband key, 7 2 wife key, 9 15 marriage date,
//     24 2 place key, 26 15 second date, 41 2 its place, 43 2, 45 2 unused,
//     47 48 children 1-24 (keys; the list ends at the first blank key),
//     95 1, 96 2 unused
//
// Message record, MESSFILE.DT4, 91 bytes: 0 5, 5 5, 10 78 text, 88 1, 89 2.
// Location record, LOCATEFL.DT4, 60 bytes: 0 5, 5 5, 10 40 name, 50 5, 55 2,
//   57 1, 58 2.
// Alpha index entry, ALPHFILE.DT4, 10 bytes: 1-5 surname key, 6-10 given
//   name key, upper case, blank-padded; entry n belongs to person n.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

constexpr int kPersonLen = 230;
constexpr int kMarriageLen = 98;
constexpr int kMessageLen = 91;
constexpr int kLocationLen = 60;
constexpr int kIndexLen = 10;

// The limits of the record layouts: a record key carries a record number up
// to 32767, a person has up to 8 marriage keys, a marriage up to 24 child
// keys.
constexpr int kMaxRecordNumber = 32767;
constexpr int kPersonMarriages = 8;
constexpr int kMarriageChildren = 24;

struct Field {
  int offset, width;
};

namespace person {
constexpr Field Number{0, 5}, Name{5, 40}, Birth{45, 15}, BirthPlace{60, 2}, Event2{62, 15},
    Event2Place{77, 2}, Death{79, 15}, DeathPlace{94, 2}, Event4{96, 15}, Event4Place{111, 2},
    Event5{113, 15}, Event5Place{128, 2}, Text1{130, 15}, Text2{145, 25}, Sex{170, 1},
    Parents{171, 2}, Marriages{173, 16};
}  // namespace person

namespace marriage {
constexpr Field Number{0, 5}, Husband{5, 2}, Wife{7, 2}, Date{9, 15}, Place{24, 2}, Date2{26, 15},
    Place2{41, 2}, Children{47, 48};
}  // namespace marriage

namespace location {
constexpr Field Name{10, 40};
}
namespace message {
constexpr Field Text{10, 78};
}

// A copy of one field of a record buffer (blanks if the buffer is short).
std::string FieldOf(std::string_view rec, Field f);
// The field's bytes in the buffer itself, no copy: whole for a record read
// from its file (always the full length), only the part the buffer holds
// otherwise. Valid as long as the buffer.
inline std::string_view FieldView(std::string_view rec, Field f) {
  const size_t at = static_cast<size_t>(f.offset);
  return at < rec.size() ? rec.substr(at, static_cast<size_t>(f.width)) : std::string_view();
}
void SetField(std::string& rec, Field f, std::string_view value);  // left-justified, cut or padded

// Person record accessors.
inline Field PersonMarriageField(int m) { return Field{person::Marriages.offset + 2 * (m - 1), 2}; }  // m = 1..8
inline Field MarriageChildField(int c) { return Field{marriage::Children.offset + 2 * (c - 1), 2}; }  // c = 1..24
inline std::string PersonName(std::string_view rec) { return FieldOf(rec, person::Name); }
inline std::string PersonMarriageKey(std::string_view rec, int m) { return FieldOf(rec, PersonMarriageField(m)); }
inline std::string MarriageChildKey(std::string_view rec, int c) { return FieldOf(rec, MarriageChildField(c)); }
// The name of an unknown person; read in any letter case followed by 4
// blanks (the first 12 characters).
constexpr std::string_view kUnknownName = "*UNKNOWN";
bool IsUnknownName(std::string_view name40);
// Value of leading decimal digits (after leading blanks); 0 without digits.
int LeadingNumber(std::string_view text);
