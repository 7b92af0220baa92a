#pragma once
// What an ADIF field's value may hold, by the field's data type: the ADIF
// field list and the type indicator a file writes in a field's opening. The
// ADIF reader takes a value that its type forbids as a sign that its declared
// length is wrong.
#include <string_view>

enum class AdifValueKind {
  // Any text, line breaks too: the multi-line fields (NOTES, ADDRESS, QSLMSG,
  // RIG and their Intl forms), fields typed M or G, and fields whose type
  // neither ADIF nor the file gives.
  Text,
  // One line: ADIF's other String, IntlString, enumeration and list fields.
  Line,
  // No blank, no line break and no "<": calls, dates, times, BAND, MODE,
  // frequencies, zones, numbers, locators and booleans.
  Token,
};

// The kind of the field name (any letter case) whose opening gives the type
// indicator type (its letter, 0 for none). The indicator decides for a field
// that ADIF does not list; M or G makes any field multi-line.
AdifValueKind AdifFieldKind(std::string_view name, char type);

// The form a single-word value of a field must have beyond its kind: a date
// of 8 digits, a time of 4 or 6, a band of ADIF's list, a call of letters,
// digits and "/". Any: the kind alone tells.
enum class AdifWordShape { Any, Date, Time, Band, Call };
AdifWordShape AdifFieldShape(std::string_view name, char type);

// Whether a value that a reader found by mending its length is one its
// field's type allows: its kind (AdifKindForbids, its blanks and line breaks
// at its end aside, as a reader trims them) and, for a single word, its shape.
bool AdifValueAllowed(AdifValueKind kind, AdifWordShape shape, std::string_view value);

// Whether name (any letter case) is a field of a contact as ADIF lists its
// fields: not one of its header's (ADIF_VER, CREATED_TIMESTAMP, PROGRAMID,
// PROGRAMVERSION, USERDEFn), nor one it does not list (an APP_ field).
bool AdifContactField(std::string_view name);

// Whether name (any letter case) is one of a header's own fields: ADIF_VER,
// CREATED_TIMESTAMP, PROGRAMID, PROGRAMVERSION or USERDEFn.
bool AdifHeaderField(std::string_view name);

// Whether a value of kind holds what its kind forbids, blanks and line breaks
// before it and a Token's blanks after it aside (a reader trims them), read
// in parts as they come: a "<" in a Token at once, a Token's blank once text
// came before it and comes after it, and a line break in a single-line value
// once text came before it, at its end too (ADIF's single-line strings hold
// none).
struct AdifKindScan {
  AdifValueKind kind = AdifValueKind::Text;
  bool texted = false;   // text came
  bool broken = false;   // and a Token's blank after it
  bool forbids = false;  // and then text again, or a "<" in a Token
  void Add(std::string_view part);
};
// The same for a whole value.
bool AdifKindForbids(AdifValueKind kind, std::string_view value);
