#pragma once
// The ADIF field reader: the values of one record in the file's own bytes,
// as the splitter gave it (LogSplit.h), decoded to UTF-8: a value that is
// valid UTF-8 is kept, any other is read as Windows-1252, as the ADIF world
// writes it.
#include <string>
#include <string_view>

struct QsoInputs;

// The value of the field tag ("<CALL:") in record as UTF-8: the declared
// length counts bytes of the record (a UTF-8 character is never cut) and is
// read by its digits (blanks and a "+" before them are passed over), any type
// indicator is skipped, line breaks become blanks, blanks are trimmed, and a
// value longer than kReaderValueTake is cut to it (at a character) before it
// is decoded. "" when the tag is absent or malformed.
// The search is exact: callers upper-case the ASCII letters of record and tag
// (AsciiUpper, which keeps the lengths true) for a case-blind search.
// The tag is found at the first "<" outside a field's value: text inside a
// value's declared length is the value's. A length that is evidently off ends
// the value earlier:
// - A value that holds what its field's type forbids (AdifFieldKinds.h: a
//   blank or "<" in a call, a date, a time, BAND, MODE, FREQ, a zone, a
//   number or a locator; a line break in a single-line field) ends at its
//   first field or end mark: "<CALL:27>DL1AAA <QSO_DATE:8>20240101" is DL1AAA.
// - Else a length stands when the record it gives is whole: the text after it
//   begins a field or an end mark, or is the record's end ("<COMMENT:17>ex
//   <CALL:6>ZZ9ZZZ <CALL:6>DL2BBB" has the call DL2BBB); the splitter,
//   which reads the file, also asks that the value swallow no start of a
//   record cut short and written on after (AdifValueEnd.h). For the others:
// - Writers count a value's non-ASCII characters or line breaks otherwise
//   (characters for bytes, a line break as two bytes, Windows-1252 text in the
//   bytes of UTF-8): markup that lies inside the length by no more than that
//   difference ends the value where it starts, as it was meant.
// - A length left too long after an edit, which runs from an end mark or a
//   whole field in the value over whole fields, end marks and the text
//   between records into a field or mark, ends the value where they begin:
//   "<NAME:20>Al <QTH:6>Berlin <EOR>" is Al and Berlin.
// - A length that ends inside markup (the text right after it is no blank, no
//   "<" and not the end, and a tag begun in the value reaches past its end)
//   ends the value where that tag begins: "<MODE:3>CW<NAME:3>BOB" is CW and BOB.
// A length past the record's end holds nothing: markup after the field's
// opening is read as such, and the value ends at the first of it. The
// splitter keeps a value that it ends before its length with the length it
// read it by, so that the field reader reads the value it found.
std::string GetAdifField(std::string_view record, std::string_view tag);


// Fills every pipeline input from one ADIF record in the file's own bytes:
// tag names in any letter case, each input the value of the first occurrence
// of its tag outside values, as GetAdifField finds and reads it; an absent
// input is empty. breaksCounted: the record comes from a file that may have
// had its CR LF turned into LF (LogSplit::crlf false), so a line break may
// have been counted as two bytes.
void ReadAdifInputs(std::string_view record, QsoInputs& in, bool breaksCounted = true);
// ReadAdifInputs with every input upper-cased: one contact as the reader hands it on.
void ReadAdifContact(std::string_view record, QsoInputs& in, bool breaksCounted = true);

// A value's bytes as the frame takes them: blanks and line breaks trimmed,
// cut to kReaderValueTake (at a character, so that the frame still sees it
// was longer and says so), decoded, line breaks as blanks.
std::string AdifValueText(std::string_view v);
