// ADIF's declared lengths: a length that gives a whole record is read as it
// stands, whatever its value holds, and one that the value's type shows to
// be wrong ends the value at its first field or end mark. The program is
// held against a plain reader by lengths, which takes every value exactly
// as long as its length says.
#include "AdifLengthsEnv.h"

namespace lengthtest {

// Values that hold pasted records, with the right length, are read by their
// length: their markup gives no contact and hides none of their record's
// fields, wherever in the last pasted record the paste ends. NOTES, ADDRESS
// and QSLMSG, first in their record and after its call, in files of LF and of
// CR LF, glued and with blanks, after 0 and 200 KiB of other text, of more
// than 128 KiB and 1 MiB of pasted records, and over 4 MiB (passed through
// the stream). The program reads each file as a plain reader by lengths does.
TEST(AdifLengths, RightLengthsOfValuesHoldingPastedRecordsStand) {
  struct Size {
    const char* name;
    size_t before, pasted;  // bytes of other text before the paste, of pasted records at the least
    size_t step;            // every how many end positions in the last pasted record are read
    bool notesOnly;         // the other two fields are of the same kind
  } const sizes[] = {
      {"a few records", 0, 0, 1, false},
      {"a few records after 200 KiB", 200 << 10, 0, 3, true},
      {"more than 128 KiB of records", 0, (128 << 10) + 1, 2, true},
      {"more than 1 MiB of records", 0, (1 << 20) + 1, 5, true},
      {"over 4 MiB, through the stream", 64 << 10, (4 << 20) + 1, 13, true},
  };
  for (const Size& size : sizes) {
    for (const std::string value : {"NOTES", "ADDRESS", "QSLMSG"}) {
      if (size.notesOnly && value != "NOTES") continue;
      for (const bool afterCall : {false, true}) {
        for (const std::string br : {"\n", "\r\n"}) {
          for (const bool glued : {false, true}) {
            SCOPED_TRACE(std::string(size.name) + ", " + value + (afterCall ? " after the call" : " first") +
                         (br.size() == 2 ? ", CR LF" : ", LF") + (glued ? ", glued" : ", with blanks"));
            const std::string gap = glued ? "" : " ";
            auto record = [&](const std::string& call, const std::string& date) {
              return "<CALL:6>" + call + gap + "<QSO_DATE:8>" + date + gap + "<TIME_ON:4>1200" + gap +
                     "<BAND:3>20M" + gap + "<MODE:2>CW" + gap + "<EOR>" + br;
            };
            const std::string pasted = record("ZZ9ZZZ", "20240101");
            std::string paste;
            for (std::string line = "a line of old notes" + br; paste.size() < size.before;) paste += line;
            do paste += pasted;
            while (paste.size() < size.before + size.pasted || paste.size() < size.before + 2 * pasted.size());
            std::string log = "pasted notes <EOH>" + br;
            size_t records = 0;
            for (size_t cut = 0; cut < pasted.size(); cut += size.step) {
              const std::string notes = Field(value, paste + pasted.substr(0, cut));
              const std::string own = record("DL1AAA", "20240301");
              log += afterCall ? own.substr(0, 14) + gap + notes + own.substr(14 + gap.size()) : notes + gap + own;
              log += record("DL2BBB", "20240302");
              records += 2;
            }
            const std::vector<Inputs> read = ProgramContacts(log);
            ASSERT_EQ(read.size(), records);
            for (size_t i = 0; i < read.size(); ++i) {
              ASSERT_EQ(read[i].at("CALL"), i % 2 ? "DL2BBB" : "DL1AAA") << i;
              ASSERT_EQ(read[i].at("QSO_DATE"), i % 2 ? "20240302" : "20240301") << i;
            }
            ASSERT_EQ(read, PlainContacts(log));
          }
        }
      }
    }
  }
}

// A ten-field record whose every field in turn has a length from its right
// one to past the third record after it, with 5 KiB of comment between
// records. A length that makes the value hold what its type forbids (a
// blank or "<" in a call, a date, a time, BAND, MODE, FREQ, a zone or a
// locator; a line break in NAME or QTH) ends it at its first field or end
// mark, however far it runs: the record keeps every field and no record is
// lost. A length whose value its type allows and whose record is whole (the
// text after it begins a field or an end mark) stands, as a plain reader by
// lengths reads it; so does a single-line value's that a writer's slip left
// one byte short of its line, or running a few bytes into the next markup.
TEST(AdifLengths, LengthsThatTheirTypeShowsWrongEndAtTheFirstFieldOrMark) {
  const std::pair<const char*, const char*> fields[] = {
      {"CALL", "DL1AAA"}, {"QSO_DATE", "20240301"}, {"TIME_ON", "1200"}, {"BAND", "20M"},   {"MODE", "CW"},
      {"FREQ", "14.025"}, {"CQZ", "14"},            {"GRIDSQUARE", "JO62QM"},               {"NAME", "Al"},
      {"QTH", "Berlin"}};
  const std::string calls[] = {"DL0AAA", "DL1AAA", "DL2BBB", "DL3CCC", "DL4DDD", "DL5EEE"};
  std::string comment;
  while (comment.size() < 5 << 10) comment += "worked in the contest, ";
  for (size_t tested = 0; tested < std::size(fields); ++tested) {
    const bool line = std::string_view(fields[tested].first) == "NAME" || std::string_view(fields[tested].first) == "QTH";
    for (const std::string br : {"\n", "\r\n"}) {
      // Record r as written, the tested field of record 1 with length.
      auto record = [&](size_t r, size_t length) {
        std::string out;
        for (size_t f = 0; f < std::size(fields); ++f) {
          const std::string v = f == 0 ? calls[r] : fields[f].second;
          out += r == 1 && f == tested ? "<" + std::string(fields[f].first) + ":" + std::to_string(length) + ">" + v
                                       : Field(fields[f].first, v);
          out += " ";
        }
        return out + "<EOR>" + br + comment + br;
      };
      const size_t right = std::string_view(tested == 0 ? calls[1] : fields[tested].second).size();
      // The text from the tested value on, and the lengths that reach into
      // the fourth record after it: every byte up to the second record after
      // it; in the later ones every field boundary, the bytes beside it and
      // every 7th; every 61st of the comments between records.
      std::string after = record(1, right);
      after.erase(0, after.find('>', after.find("<" + std::string(fields[tested].first) + ":")) + 1);
      for (size_t r = 2; r <= 5; ++r) after += record(r, right);
      std::vector<bool> inComment(after.size());
      for (size_t c = after.find(comment); c != std::string::npos; c = after.find(comment, c + 1))
        std::fill(inComment.begin() + static_cast<std::ptrdiff_t>(c) + 8,
                  inComment.begin() + static_cast<std::ptrdiff_t>(c + comment.size()), true);
      const size_t most = after.size() - record(5, right).size() + 3;
      // One log of all the cases: each is its six records, and no length
      // reaches past its own.
      std::vector<size_t> lengths;
      std::string log = "log <EOH>" + br;
      const size_t dense = after.find("<CALL:6>" + calls[3]);
      auto boundary = [&](size_t at) {
        const size_t next = after.find_first_not_of(" \r\n", at);
        return next < after.size() && after[next] == '<';
      };
      for (size_t length = right; length <= most; ++length) {
        if (inComment[length] ? length % 61 != 0
                              : length > dense && length % 7 != 0 &&
                                    !(boundary(length - 1) || boundary(length) || boundary(length + 1)))
          continue;
        lengths.push_back(length);
        for (size_t r = 0; r <= 5; ++r) log += record(r, r == 1 ? length : right);
      }
      const std::vector<Inputs> read = ProgramContacts(log);
      ASSERT_EQ(read.size(), 6 * lengths.size());
      for (size_t i = 0; i < lengths.size(); ++i) {
        const size_t length = lengths[i];
        SCOPED_TRACE(std::string(fields[tested].first) + ", length " + std::to_string(length) +
                     (br.size() == 2 ? ", CR LF" : ", LF"));
        const std::vector<Inputs> contacts(read.begin() + static_cast<std::ptrdiff_t>(6 * i),
                                           read.begin() + static_cast<std::ptrdiff_t>(6 * i + 6));
        // A single-line value that its type allows, holding whole fields
        // before a field or an end mark: valid ADIF.
        const std::string value = after.substr(0, length);
        const size_t next = after.find_first_not_of(" \r\n", length);
        auto asWritten = [&](size_t by) {
          std::string one;
          for (size_t r = 0; r <= 5; ++r) one += record(r, r == 1 ? by : right);
          return PlainContacts(one);
        };
        if (line && value.find('<') != std::string::npos && !AdifKindForbids(AdifValueKind::Line, value) &&
            after[next] == '<') {
          ASSERT_EQ(contacts, asWritten(length));
          continue;
        }
        // Such a value (NAME "Al <QTH:6>Berlin") whose length is one byte
        // short of it, or reaches over the blank after it a few bytes into
        // the end mark: a writer's slip, the value its line.
        const size_t lineEnd = after.find(" <EOR>");
        if (line && value.find('<') < lineEnd && (length + 1 == lineEnd || (length > lineEnd + 1 && length < lineEnd + 6))) {
          ASSERT_EQ(contacts, asWritten(lineEnd));
          continue;
        }
        for (size_t r = 0; r <= 5; ++r) {
          Inputs want;
          for (const auto& [name, v] : fields) want[name] = UpperCaseRecord(v);
          want["CALL"] = calls[r];
          ASSERT_EQ(contacts[r], want) << "record " << r;
        }
      }
    }
  }
}

// A file's bytes in the coding of a log: UTF-8 (with its byte-order mark or
// without), UTF-16 LE or BE with theirs, or Windows-1252 (of the letters the
// tests use that it has).
enum class Coding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Windows1252 };
std::vector<char32_t> CodePoints(std::string_view utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}
size_t Utf16Units(std::string_view utf8) {
  size_t n = 0;
  for (const char32_t cp : CodePoints(utf8)) n += cp > 0xFFFF ? 2 : 1;
  return n;
}
// "" when Windows-1252 lacks a letter of text.
std::string Coded(std::string_view text, Coding coding) {
  std::string out = coding == Coding::Utf8Bom   ? "\xEF\xBB\xBF"
                    : coding == Coding::Utf16Le ? "\xFF\xFE"
                    : coding == Coding::Utf16Be ? "\xFE\xFF"
                                                : "";
  if (coding == Coding::Utf8 || coding == Coding::Utf8Bom) return out + std::string(text);
  for (const char32_t cp : CodePoints(text)) {
    if (coding == Coding::Windows1252) {
      if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) out += static_cast<char>(cp);
      else if (cp == 0x20AC) out += '\x80';
      else return "";
      continue;
    }
    auto unit = [&](char16_t u) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out += coding == Coding::Utf16Le ? std::string{lo, hi} : std::string{hi, lo};
    };
    if (cp > 0xFFFF) {
      unit(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      unit(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// Writers whose strings are UTF-16, and ones that count characters, write a
// value's length in UTF-16 code units (or code points); ADIF counts bytes.
// Either reads every value whole, in every coding of a log: letters of two,
// three and four UTF-8 bytes, in single-line fields and in a multi-line one
// holding line breaks, followed by a blank, a line break, the next field
// glued, or the end mark; a length in UTF-8 bytes reads as a plain reader by
// lengths reads it. A length too short or too long by other than that
// difference reads as before.
TEST(AdifLengths, LengthsThatCountCharactersReadWholeValuesInEveryCoding) {
  enum Count { Units, CodePointsCounted, Utf8Bytes };
  const std::pair<const char*, Coding> codings[] = {{"UTF-8", Coding::Utf8},
                                                    {"UTF-8 with its mark", Coding::Utf8Bom},
                                                    {"UTF-16 LE", Coding::Utf16Le},
                                                    {"UTF-16 BE", Coding::Utf16Be},
                                                    {"Windows-1252", Coding::Windows1252}};
  // ü, €, ễ, and U+10400 (two UTF-16 units).
  const char* const letters[] = {"\xC3\xBC", "\xE2\x82\xAC", "\xE1\xBB\x85", "\xF0\x90\x90\x80"};
  const std::pair<const char*, const char*> fields[] = {{"NAME", "J%rgen"}, {"QTH", "K%ln-Besan%on"},
                                                        {"COMMENT", "tnx %%"}, {"NOTES", "first %\r\nsecond %\r\n"}};
  const char* const after[] = {" ", "\r\n", "", "<EOR>"};
  for (const auto& [codingName, coding] : codings)
    for (const char* letter : letters)
      for (const Count count : {Units, CodePointsCounted, Utf8Bytes}) {
        if (count == CodePointsCounted && std::string_view(letter).size() < 4) continue;  // as units
        const auto lengthOf = [count](const std::string& value) {
          return count == Utf8Bytes ? value.size() : count == Units ? Utf16Units(value) : CodePoints(value).size();
        };
        std::string text = "<ADIF_VER:5>3.1.4 <EOH>\n";
        std::vector<Inputs> want;
        for (const auto& [name, form] : fields)
          for (const char* next : after) {
            std::string value = form;
            for (size_t at; (at = value.find('%')) != std::string::npos;) value.replace(at, 1, letter);
            text += "<CALL:6>DL1AAA <" + std::string(name) + ":" + std::to_string(lengthOf(value)) + ">" + value + next;
            if (std::string_view(next) != "<EOR>") text += "<QSO_DATE:8>20240301 <EOR>";
            text += "\n";
            Inputs& w = want.emplace_back();
            w["CALL"] = "DL1AAA";
            w[name] = AsHandedOn(value);
            if (std::string_view(next) != "<EOR>") w["QSO_DATE"] = "20240301";
          }
        // The last record without its end mark (but in Windows-1252 by UTF-8
        // bytes: its length runs past the end of the file, which is cut).
        if (count != Utf8Bytes || coding != Coding::Windows1252) {
          const std::string name = std::string("J") + letter + "rgen";
          text += "<CALL:6>DL1AAA <NAME:" + std::to_string(lengthOf(name)) + ">" + name;
          want.push_back({{"CALL", "DL1AAA"}, {"NAME", AsHandedOn(name)}});
        }
        const std::string bytes = Coded(text, coding);
        if (bytes.empty()) continue;  // a letter Windows-1252 lacks
        SCOPED_TRACE(std::string(codingName) + ", " + letter + ", lengths in " +
                     (count == Units ? "UTF-16 units" : count == Utf8Bytes ? "UTF-8 bytes" : "code points"));
        EXPECT_EQ(ProgramContacts(bytes), want);
        if (count == Utf8Bytes && coding != Coding::Windows1252) {
          EXPECT_EQ(ProgramContacts(bytes), PlainContacts(text));
        }
      }
}

// A length that counts characters whose byte end falls on a blank or a line
// break inside the value, with a word of its text after it, while its
// characters end right before blanks and the next field: the characters
// decide, and the record reads as a plain reader reads it with the length in
// bytes ("Schöne Grüße 73" of 15 is all of it, not "Schöne Grüße" and a
// remark). Line fields (NAME, QTH, COMMENT) and a Text field (NOTES, its byte
// end on the LF of a CR LF and on a lone LF), each followed by a blank, a
// line break, the next field glued and the end mark, in UTF-8 and UTF-16,
// lengths in UTF-16 units and in code points; then 3,000 values of words and
// breaks at random (a fixed seed), counted each way.
TEST(AdifLengths, LengthsThatCountCharactersDecideWhereTheyEndBeforeTheNextFieldAndTheBytesBeforeAWord) {
  enum Count { Units, CodePointsCounted, Utf8Bytes };
  const auto lengthOf = [](Count count, const std::string& value) {
    return count == Utf8Bytes ? value.size() : count == Units ? Utf16Units(value) : CodePoints(value).size();
  };
  struct Value {
    const char* field;
    std::string value;
    Count count;  // the count whose byte end falls on a blank or line break
  } const values[] = {
      {"NAME", "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F" "e 73", Units},                  // Schöne Grüße 73
      {"QTH", "\xC5\x81\xC3\xB3" "d\xC5\xBA 73", Units},                           // Łódź 73
      {"COMMENT", "a\xE2\x82\xAC b c", Units},                                      // a€ b c
      {"COMMENT", "\xF0\x90\x90\x80 ab", CodePointsCounted},                        // U+10400 ab
      {"NOTES", "Gr\xC3\xBC\xC3\x9F" "e\r\nx", Units},                              // on the LF of CR LF
      {"NOTES", "Gr\xC3\xBC\xC3\x9F" "e\nx", Units},                                // on a lone LF
  };
  const char* const after[] = {" ", "\r\n", "", "<EOR>"};
  for (const Value& v : values) {
    // The case is what it says: the byte end lies on a blank or line break with text after it.
    const size_t end = lengthOf(v.count, v.value);
    ASSERT_TRUE(end < v.value.size() && std::string_view(" \r\n").find(v.value[end]) != std::string_view::npos) << v.value;
    for (const Count count : {v.count, Utf8Bytes})
      for (const Coding coding : {Coding::Utf8, Coding::Utf16Le})
        for (const char* next : after) {
          SCOPED_TRACE(std::string(v.field) + " " + v.value + (count == Utf8Bytes ? ", bytes" : ", characters") +
                       (coding == Coding::Utf16Le ? ", UTF-16" : ", UTF-8") + ", then \"" + next + "\"");
          auto written = [&](Count counted) {
            std::string text = "<CALL:6>DL1AAA " + Field(v.field, v.value).replace(std::strlen(v.field) + 2,
                               std::to_string(v.value.size()).size(), std::to_string(lengthOf(counted, v.value))) + next;
            if (std::string_view(next) != "<EOR>") text += "<QSO_DATE:8>20240301 <EOR>";
            return text + "\n<CALL:6>DL2BBB <QSO_DATE:8>20240302 <EOR>\n";
          };
          const std::vector<Inputs> inBytes = PlainContacts(written(Utf8Bytes));
          ASSERT_EQ(inBytes.size(), 2u);
          EXPECT_EQ(inBytes[0].at(v.field), AsHandedOn(v.value));
          EXPECT_EQ(ProgramContacts(Coded(written(count), coding)), inBytes);
        }
  }
  // Random values: words with and without letters outside ASCII, joined by
  // blanks, in NOTES by line breaks too. A byte end inside a word leaves its
  // rest glued to the value, one on a blank a word after it, while the
  // characters end before the next field: the characters' count reads the
  // whole value.
  const char* const words[] = {"Gr\xC3\xBC\xC3\x9F" "e", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "73", "de", "\xE2\x82\xAC",
                               "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xF0\x90\x90\x80", "tnx", "J\xC3\xBCrgen"};
  std::mt19937 random(92);
  for (const Count count : {Units, CodePointsCounted, Utf8Bytes}) {
    SCOPED_TRACE(count == Utf8Bytes ? "bytes" : count == Units ? "UTF-16 units" : "code points");
    std::string text;
    std::vector<Inputs> want;
    size_t onBlank = 0, inWord = 0;
    for (int i = 0; i < 3000; ++i) {
      const bool notes = i % 3 == 0;
      std::string value = words[random() % std::size(words)];
      for (int w = static_cast<int>(random() % 5); w > 0; --w)
        value += (notes && random() % 2 ? "\r\n" : " ") + std::string(words[random() % std::size(words)]);
      const size_t length = lengthOf(count, value);
      const bool blank = length < value.size() && (value[length] == ' ' || value[length] == '\r' || value[length] == '\n');
      onBlank += blank;
      inWord += length < value.size() && !blank;
      const std::string name = notes ? "NOTES" : "NAME";
      text += "<CALL:6>DL1AAA <" + name + ":" + std::to_string(length) + ">" + value + " <QSO_DATE:8>20240301 <EOR>\r\n";
      want.push_back({{"CALL", "DL1AAA"}, {name, AsHandedOn(value)}, {"QSO_DATE", "20240301"}});
    }
    if (count != Utf8Bytes) {
      EXPECT_GT(onBlank, 100u);
      EXPECT_GT(inWord, 1000u);
    }
    EXPECT_EQ(ProgramContacts(text), want);
    EXPECT_EQ(ProgramContacts(Coded(text, Coding::Utf16Le)), want);
  }
}

// The ADIF logs of other programs read as a plain reader by lengths reads
// them, contact by contact and value by value. The ADIF project's test file
// was written with CR LF and turned into LF later: its multi-line values'
// lengths count CR LF (RIG "FT-817 transmitter", a line break, "100 Watt
// amplifier" declares 38 bytes, 37 as it stands and the line break after
// it), so the plain reader reads the file as it was written, and the line
// breaks inside values are blanks either way.
TEST(AdifLengths, RealLogsReadAsAPlainReaderByLengthsReadsThem) {
  const fs::path dir = fs::path(TC_SHARED_DIR) / "real-logs";
  if (!fs::is_directory(dir)) GTEST_SKIP() << dir << " is not present";
  const std::pair<const char*, bool> logs[] = {
      {"ADIF_316_test_QSOs_2025_08_27.adi", true}, {"Log4OM.adi", false}, {"N3FJP-AClogAdif.adi", false},
      {"lotwreport.adi", false}, {"qrz.adi", false}, {"skcc-logger.adi", false}};
  auto oneBlank = [](std::vector<Inputs> contacts) {
    for (Inputs& c : contacts)
      for (auto& [name, v] : c)
        for (size_t at; (at = v.find("  ")) != std::string::npos;) v.erase(at, 1);
    return contacts;
  };
  for (const auto& [file, converted] : logs) {
    SCOPED_TRACE(file);
    std::ifstream in(dir / file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    std::string written;
    for (const char c : text) written += c == '\n' && converted ? "\r\n" : std::string(1, c);
    const std::vector<Inputs> read = ProgramContacts(text), plain = PlainContacts(written);
    ASSERT_EQ(read.size(), plain.size());
    if (converted) EXPECT_EQ(oneBlank(read), oneBlank(plain));
    else EXPECT_EQ(read, plain);
  }
}


// A value that holds markup by its right length, its record's own fields
// after it, none twice (or one written again with the value it had): part
// of an opening, a record's opening, the opening field of a log whose
// records open with the date, a whole pasted record, written twice, in any
// field and letter case. Each file reads as a plain reader by lengths reads
// it, and no pasted record becomes a contact. Beside each, the same record
// cut by a crash at every byte from the field that holds the markup to its
// end mark (inside that value, after it, inside the next opening), the next
// records written on at once or after CR LF: the pass stops at the cut
// record's line. A crash cut can give the bytes of a valid record: a long
// value early in its record whose length, after the cut, holds the next
// record's start, with no field coming twice, reads as the valid record.
// Last, a record whose first fields differ from those its next records open
// with, its last value's hand-typed length run over its own end mark and the
// CR LF after it: its value ends at its end mark.
TEST(AdifLengths, ValuesHoldingMarkupByTheirRightLengthsStandAndTheSameRecordsCutStopThePass) {
  const std::string a = Rec({{"CALL", "DL1AAA"}, {"QSO_DATE", "20240101"}, {"TIME_ON", "1200"}, {"MODE", "CW"}});
  const std::string b = Rec({{"CALL", "DL1BBB"}, {"QSO_DATE", "20240102"}, {"TIME_ON", "1300"}, {"MODE", "CW"}});
  const std::string c = Rec({{"CALL", "DL1CCC"}, {"QSO_DATE", "20240103"}, {"TIME_ON", "1400"}, {"MODE", "CW"}});
  auto dateFirst = [](std::string r) {
    const size_t date = r.find("<QSO_DATE:8>"), call = r.find("<CALL:");
    return r.substr(date, 21) + r.substr(call, date - call) + r.substr(date + 21);
  };
  // The records' text with br after each field line and end mark; "\x1F"
  // stands for a line break inside a value, which keeps the value's length.
  auto written = [](const std::string& text, const std::string& br) {
    std::string out;
    for (const char ch : text) out += ch == '\n' ? br : ch == '\x1F' ? "\n" : std::string(1, ch);
    return out;
  };
  const std::string pasted = "<CALL:6>ZZ9ZZZ <QSO_DATE:8>20200101 <TIME_ON:4>0101\x1F<BAND:3>15M <MODE:2>CW <EOR>";
  const std::string own = "<CALL:6>VK0ZEM <QSO_DATE:8>20240128 <TIME_ON:4>1614 <BAND:3>40M <MODE:2>CW ";
  struct Valid {
    std::string name, record;  // the record between a and b, and c after them
    std::string holder;        // the field that holds the markup, cut at every byte from its opening ("": none)
    bool dateOpens = false;    // every record of the log opens with its date
  };
  std::vector<Valid> valid;
  for (const std::string holder : {"COMMENT", "NOTES", "QSLMSG", "APP_X_MEMO", "NAME", "ADDRESS", "USERDEF1", "comment",
                                   "Notes", "app_x_memo", "name", "userdef1"})
    valid.push_back({holder + " holds a call's field after text",
                     "<CALL:6>VK0ZEM <QSO_DATE:8>20240128 " + Field(holder, "QSL via <CALL:6>DL1ABC") +
                         " <TIME_ON:4>1614 <BAND:3>40M <MODE:2>CW <EOR>\n",
                     holder});
  valid.push_back({"a comment begun with a call's opening and part of another",
                   "<CALL:6>VK0ZEM " + Field("COMMENT", "<CALL:6> a <b:3 c :7>") + " <QSO_DATE:8>20240128 <EOR>\n",
                   "COMMENT"});
  valid.push_back({"the date's field in a log whose records open with the date",
                   "<QSO_DATE:8>20240128 <CALL:6>VK0ZEM " + Field("COMMENT", "see <QSO_DATE:8>20240101 here") +
                       " <TIME_ON:4>1614 <MODE:2>CW <EOR>\n",
                   "COMMENT", true});
  valid.push_back({"a pasted record in the notes written twice at the record's start, then its own fields",
                   Field("NOTES", pasted) + "\n" + Field("NOTES", pasted) + "\n" + own + "<EOR>\n", "NOTES"});
  valid.push_back({"a pasted record in the notes, the record's own fields, the notes again",
                   Field("NOTES", pasted) + "\n" + own + Field("NOTES", pasted) + " <EOR>\n", "NOTES"});
  valid.push_back({"a pasted record in the notes after the call, written again after the date",
                   "<CALL:6>VK0ZEM " + Field("NOTES", pasted) + " <QSO_DATE:8>20240128 " + Field("NOTES", pasted) +
                       " <TIME_ON:4>1614 <EOR>\n",
                   "NOTES"});
  // A paste of one record that ends anywhere in it, at every byte, in a
  // single-line field and in the notes.
  const std::string line = "<CALL:6>ZZ9ZZZ <QSO_DATE:8>20200101 <TIME_ON:4>0101 <NAME:10>Hans Ernst <MODE:2>CW <EOR>";
  for (size_t k = 1; k <= line.size(); ++k)
    for (const std::string holder : {"COMMENT", "NOTES"})
      valid.push_back({holder + " holding a paste that ends in ..." + line.substr(k > 12 ? k - 12 : 0, std::min<size_t>(k, 12)),
                       "<CALL:6>VK0ZEM " + Field(holder, line.substr(0, k)) + " " + own.substr(15) + "<EOR>\n", ""});
  // The bytes a crash gives when it cuts a record after "QSL via " inside
  // its comment and the logger writes the next record on after it.
  valid.push_back({"a long value early in its record, over the next record's call",
                   "<CALL:6>VK0ZEM " + Field("COMMENT", "QSL via <CALL:6>DL1ABC") + " <QSO_DATE:8>20240102 <EOR>\n", ""});
  for (const Valid& v : valid) {
    SCOPED_TRACE(v.name);
    const std::string text = v.dateOpens ? dateFirst(a) + v.record + dateFirst(b) + dateFirst(c) : a + v.record + b + c;
    for (const std::string br : {"\n", "\r\n"}) {
      const std::string file = written(text, br);
      EXPECT_EQ(ProgramContacts(file), PlainContacts(file)) << (br.size() == 2 ? "CR LF" : "LF");
      EXPECT_EQ(PlainContacts(file).size(), 4u);
    }
    if (v.holder.empty()) continue;
    // Cut at every byte from the holder's opening on, the logger's next
    // records written as this one, with their own call, date and time.
    const std::string head = v.dateOpens ? dateFirst(a) : a;
    std::string next = v.record;
    for (const auto& [was, is] : {std::pair<std::string, std::string>{"VK0ZEM", "VK1ZEM"}, {"20240128", "20240129"},
                                  {">1614", ">1615"}})
      if (const size_t at = next.find(was); at != std::string::npos) next.replace(at, was.size(), is);
    next += v.dateOpens ? dateFirst(c) : c;
    // A record's first field cut inside its name is lost text, as ever.
    const size_t opening = v.record.find("<" + v.holder + ":");
    Tally tally;
    Sweep({v.name, written(head, "\n"), written(v.record, "\n"), written(next, "\n"),
           opening == 0 ? v.holder.size() + 2 : opening + 1, 1, {}},
          tally);
    ExpectNoBadCut(v.name, tally);
  }
  // A log of one field a line whose records vary their fields, a record cut
  // inside a long value and the next written on at once: where the length
  // ends after a line of the next record, a single-line field's value would
  // end in a line break, so the cut stops the pass; in the notes it reads as
  // the valid record it gives, as above.
  for (const std::string holder : {"POTA_REF", "NOTES"}) {
    const std::string record = "<CALL:5>W6FPW\n" + Field(holder, "K-0817,K-4578@US-WY,K-4566,K-4567,K-4568") +
                               "\n<QSO_DATE:8>20250712\n<EOR>\n\n";
    const std::string cut = record.substr(0, record.find("K-4566") + 6) + "<CALL:5>W3FPX\n<MY_GRIDSQUARE:4>EM98\n" +
                            "<QSO_DATE:8>20250713\n<EOR>\n\n" + record;
    SCOPED_TRACE(holder + " cut after a line of the next record");
    EXPECT_EQ(WrittenOnLine(record + cut), holder == "NOTES" ? 0 : 6);
  }
  // The last value's length run over its end mark and CR LF: a line break
  // in a single-line field. The records after open with the call; this one
  // with 70 fields of its program's, 3, or its date.
  std::string seventy;
  for (int f = 1; f <= 70; ++f) seventy += Field("APP_X_F" + std::to_string(f), "v") + " ";
  const std::string tail = "<CALL:6>DL1AAA <QSO_DATE:8>20240101 <MODE:2>CW <BAND:3>20M <QTH:13>Berlin<EOR>\r\n";
  const std::string after = Rec({{"CALL", "DL2BBB"}, {"QSO_DATE", "20240102"}, {"MODE", "CW"}}) +
                            Rec({{"CALL", "DL3CCC"}, {"QSO_DATE", "20240103"}, {"MODE", "CW"}});
  auto lf = [](std::string t) {
    for (size_t at; (at = t.find("\r\n")) != std::string::npos;) t.erase(at, 1);
    return t;
  };
  for (const std::string& first : {seventy, std::string("<APP_X_A:1>a <APP_X_B:1>b <APP_X_C:1>c "),
                                   std::string("<QSO_DATE:8>20240101 ")}) {
    std::string record = first + tail;
    if (first.starts_with("<QSO_DATE")) record.erase(record.find("<QSO_DATE:8>", first.size()), 21);
    SCOPED_TRACE(record.substr(0, 40));
    std::string right = record;
    right.replace(right.find("<QTH:13>"), 8, "<QTH:6>");
    for (const bool crlf : {true, false}) {
      const std::string text = crlf ? record + after : lf(record + after);
      const std::vector<Inputs> read = ProgramContacts(text);
      EXPECT_EQ(read, PlainContacts(crlf ? right + after : lf(right + after))) << (crlf ? "CR LF" : "LF");
      ASSERT_EQ(read.size(), 3u);
      EXPECT_EQ(read[0].at("QTH"), "BERLIN");
    }
  }
}


// Records whose values hold a record's opening by their right length and
// which write another field twice with the value it had: after the first
// write of each field, and at the record's end. A call's field after text in
// a comment and in a name, a record's first field alone, a pasted record's
// start in a QTH with the notes (a pasted record on six lines) written
// twice; in logs whose records open with their call, their band or a field
// of their program's. Each reads as a plain reader by lengths reads it,
// between two plain records, in LF and CR LF. Each is then cut by a crash at
// every byte from the field holding the markup to its end mark, the next
// records written on at once or after CR LF: the pass stops at its line, or
// it reads as the README states (Classify). Last, the crash cuts that
// stored a contact of no call, lost the next one, or stored a pasted call.
TEST(AdifLengths, RecordsWritingAFieldTwiceReadWholeAndTheirCutsStopThePass) {
  const std::string pasted = "<APP_X_ID:2>P1\x1F<CALL:6>ZZ9ZZZ\x1F<QSO_DATE:8>20230101\x1F<TIME_ON:4>0101\x1F"
                             "<BAND:3>15M\x1F<MODE:2>CW <EOR>";
  struct Case {
    const char* name;
    Fields record;
    std::string holder;  // its field that holds markup
    std::string opening; // the field every record of the log opens with
  } const cases[] = {
      {"a comment holds a call's field after text",
       {{"CALL", "K5XPD"}, {"QSO_DATE", "20240326"}, {"TIME_ON", "0539"}, {"COMMENT", "QSL via <CALL:6>DL1ABC"},
        {"BAND", "80M"}, {"MODE", "MFSK"}, {"SUBMODE", "FT4"}, {"QTH", "Graz"}},
       "COMMENT", "CALL"},
      {"a name holds a call's field in lower case, records open with their band",
       {{"BAND", "80M"}, {"CALL", "YO9UED"}, {"QSO_DATE", "20240621"}, {"MODE", "MFSK"},
        {"NAME", "qsl via <call:6>dl1abc tnx"}, {"TIME_ON", "0852"}, {"SUBMODE", "FT4"}, {"QTH", "Berlin"}},
       "NAME", "BAND"},
      {"a name holds the records' first field alone",
       {{"APP_X_ID", "a2"}, {"CALL", "EA8AVU"}, {"QSO_DATE", "20240501"}, {"TIME_ON", "1000"},
        {"NAME", "<APP_X_ID:2>a2"}, {"BAND", "40M"}, {"MODE", "RTTY"}},
       "NAME", "APP_X_ID"},
      {"a QTH holds a pasted record's start, the notes a pasted record on six lines",
       {{"APP_X_ID", "a3"}, {"CALL", "EA9JXU"}, {"QSO_DATE", "20240715"},
        {"QTH", "<APP_X_ID:2>L7 <APP_X_SRC:3>gen <CALL:6>ZZ3BSE <QSO_DATE:8>20240108 "}, {"NOTES", pasted},
        {"TIME_ON", "1111"}, {"MODE", "CW"}},
       "QTH", "APP_X_ID"},
  };
  auto written = [](const std::string& text, const std::string& br) {
    std::string out;
    for (const char ch : text) out += ch == '\n' ? br : ch == '\x1F' ? "\n" : std::string(1, ch);
    return out;
  };
  for (const Case& c : cases) {
    // The log's plain records, opening as the case's does; the next ones its logger writes.
    auto plainRecord = [&](const std::string& call, const std::string& date, const std::string& time) {
      Fields f = {{"CALL", call}, {"QSO_DATE", date}, {"TIME_ON", time}, {"MODE", "CW"}};
      if (c.opening == "BAND") f.insert(f.begin(), {"BAND", "20M"});
      if (c.opening == "APP_X_ID") f.insert(f.begin(), {"APP_X_ID", "a1"});
      return Written(f);
    };
    const std::string head = plainRecord("DL1AAA", "20240101", "1200") + plainRecord("DL1BBB", "20240102", "1300");
    const std::string tail = plainRecord("DL1CCC", "20240103", "1400");
    // Each field written twice: right after itself, and at the record's end.
    std::vector<std::pair<std::string, Fields>> variants;
    for (size_t f = 0; f < c.record.size(); ++f)
      for (const bool atEnd : {false, true}) {
        Fields twice = c.record;
        twice.insert(atEnd ? twice.end() : twice.begin() + static_cast<std::ptrdiff_t>(f + 1), c.record[f]);
        variants.push_back({c.record[f].first + (atEnd ? " again at the end" : " twice"), twice});
      }
    for (const auto& [how, fields] : variants) {
      SCOPED_TRACE(std::string(c.name) + ", " + how);
      const std::string record = Written(fields);
      for (const std::string br : {"\n", "\r\n"}) {
        const std::string file = written(head + record + tail, br);
        const std::vector<Inputs> read = ProgramContacts(file);
        ASSERT_EQ(read, PlainContacts(file)) << (br.size() == 2 ? "CR LF" : "LF");
        ASSERT_EQ(read.size(), 4u);
        EXPECT_EQ(read[2].at("CALL"), UpperCaseRecord(c.record[c.opening == "CALL" ? 0 : 1].second));
      }
      // Cut at every byte from the holder's opening on; the logger's next
      // record is this one with its own call, date and time.
      Fields nextFields = fields;
      for (auto& [name, value] : nextFields)
        if (name == "CALL") value = "DL9NXT";
        else if (name == "QSO_DATE") value = "20241231";
        else if (name == "TIME_ON") value = "2359";
      const std::string next = Written(nextFields) + tail;
      Tally tally;
      Sweep({c.name, written(head, "\n"), written(record, "\n"), written(next, "\n"), record.find("<" + c.holder + ":") + 1, 1, {}},
            tally);
      ExpectNoBadCut(c.name, tally);
    }
  }
}

// Crash cuts inside values that hold pasted records, which once stored a
// contact of no call, lost the next contact, stored a call pasted in a value
// or named the wrong line: each stops the pass at its cut record's first
// line, the next record written on at once or after CR LF.
TEST(AdifLengths, CutsInsideValuesHoldingPastedRecordsStopThePassAtTheirLine) {
  const std::string plain = "<CALL:6>DL1AAA <QSO_DATE:8>20240101 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\r\n";
  const std::string pasted = "<CALL:6>ZZ1FDC <QSO_DATE:8>20230101 <TIME_ON:4>0101 <BAND:3>15M <MODE:2>CW <EOR>";
  const Fields next = {{"CALL", "VK6RAE"}, {"QSO_DATE", "20240201"}, {"TIME_ON", "1000"}, {"BAND", "20M"}, {"MODE", "CW"}};
  struct Case {
    const char* name;
    Fields record;         // written whole, then cut
    std::string cutAfter;  // the cut follows its first occurrence
    Fields next;           // the record written on after the cut
    int before;            // plain records before the cut one
  } const cases[] = {
      {"a QSLMSG first in its record, holding pasted records, cut after the first call's opening",
       {{"QSLMSG", pasted + "\r\n" + pasted + "\r\n" + pasted}, {"CALL", "DL5EEE"}, {"QSO_DATE", "20240105"}},
       "<CALL:6>", {{"CALL", "OK0GZ"}, {"QSO_DATE", "20240201"}, {"TIME_ON", "1000"}}, 1},
      {"a QTH holding a pasted record's start, cut after its date's opening",
       {{"CALL", "K0HK"}, {"QTH", pasted.substr(0, pasted.find(" <EOR>"))}, {"QSO_DATE", "20240102"}},
       "<QSO_DATE:8>", next, 1},
      {"a QSLMSG holding a pasted record, cut inside its call",
       {{"CALL", "DL5EEE"}, {"QSO_DATE", "20240105"}, {"QSLMSG", "pse <CALL:6>SP3ABC <QSO_DATE:8>20230101 <EOR> tnx"}},
       "<CALL:6>SP3", next, 1},
      {"notes holding pasted records, cut after an end mark and a \"<\", the next record opening with a name "
       "that holds pasted records",
       {{"CALL", "DL5EEE"}, {"QSO_DATE", "20240105"}, {"NOTES", "old <CALL:6>ZZ9ZZZ <EOR> <CALL:6>ZZ8ZZZ <EOR>"}},
       "<EOR> <", {{"NAME", "<CALL:6>ZZ7ZZZ <EOR> <CALL:6>ZZ6ZZZ <EOR>"}, {"CALL", "DL6FFF"}, {"QSO_DATE", "20240106"}}, 1},
      {"notes holding a pasted record's time, band and end mark, in a record of no time yet, cut after that end "
       "mark, the next record opening with its time",
       {{"QSO_DATE", "20240611"}, {"CALL", "G1OU"}, {"NOTES", "pse qsl <TIME_ON:4>0813 <BAND:3>15M <EOR> tnx"},
        {"TIME_ON", "2200"}, {"BAND", "20M"}},
       "<EOR>", {{"TIME_ON", "0016"}, {"MODE", "CW"}, {"QSO_DATE", "20240502"}, {"CALL", "JA2AQM"}}, 1},
      {"an address holding a pasted call and record, cut inside the call's opening, the next record opening with "
       "a memo that holds pasted records on lines of their own, the address's length ending inside them",
       {{"MODE", "CW"},
        {"ADDRESS", "QSL via <CALL:4>OH6S\n<BAND:3>15M <MODE:2>CW <QSO_DATE:8>20230427 <CALL:3>G2J "
                    "<TIME_ON:4>1429 <EOR> "},
        {"QSO_DATE", "20240616"}, {"CALL", "JA1FNU"}},
       "QSL via <C",
       {{"APP_X_MEMO", "<QSO_DATE:8>20231115\n<CALL:6>ZZ6MMF\n<MODE:2>CW\n<TIME_ON:4>1914\n<BAND:3>15M <EOR>\n"
                       "<TIME_ON:4>0131 <EOR>\n<MODE:2>CW\n<CALL:4>K9UD <EOR>\n"},
        {"MODE", "CW"}, {"QSO_DATE", "20241208"}, {"CALL", "OH8UCS"}},
       1},
      {"notes holding a line break, on line 18",
       {{"CALL", "DL5EEE"}, {"QSO_DATE", "20240105"},
        {"NOTES", "first line\r\nsecond <CALL:6>ZZ9ZZZ <QSO_DATE:8>20230101 third"}},
       "<CALL:6>ZZ", next, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string head;
    for (int i = 0; i < c.before; ++i) head += plain;
    const std::string record = Written(c.record);
    const size_t at = record.find(c.cutAfter);
    ASSERT_NE(at, std::string::npos);
    // Records enough after it that no length of the cut record runs past
    // the end of the file (one that does is a log still being written), nor
    // ends where a tag follows (the bytes of a valid log).
    const std::string after = Written(c.next) + plain +
                              Written({{"CALL", "DL2AAA"}, {"QSO_DATE", "20240102"}, {"COMMENT", std::string(300, 'x')}}) + plain;
    for (const std::string gap : {"", "\r\n"}) {
      const std::string cut = head + record.substr(0, at + c.cutAfter.size()) + gap + after;
      EXPECT_EQ(WrittenOnLine(cut), c.before + 1) << (gap.empty() ? "at once" : "after CR LF");
    }
  }
}

// What a mended value may be: one its field's type allows, a single word in
// its shape too (a date of 8 digits, a time of 4 or 6, a band of ADIF's list,
// a call of letters, digits and "/"), in any letter case and with the blanks
// at its ends that a reader trims.
TEST(AdifLengths, MendedValuesAreThoseTheirTypesAllow) {
  const struct {
    const char* field;
    char type;
    std::string value;
    bool allowed;
  } cases[] = {
      {"QSO_DATE", 0, "20240102", true},   {"QSO_DATE", 0, "202401027", false}, {"QSO_DATE", 0, "2024010", false},
      {"QSO_DATE", 0, "2024O102", false},  {"QSLRDATE", 0, "20240102 ", true},  {"APP_X_DAY", 'D', "2024", false},
      {"TIME_ON", 0, "1300", true},        {"TIME_ON", 0, "130000", true},      {"TIME_ON", 0, "13000", false},
      {"TIME_OFF", 0, "1300|", false},     {"APP_X_AT", 'T', "1300", true},     {"BAND", 0, "40M", true},
      {"BAND", 0, "40m", true},            {"BAND_RX", 0, "1.25cm", true},      {"BAND", 0, "40M|", false},
      {"BAND", 0, "41M", false},           {"CALL", 0, "DL2BB", true},          {"CALL", 0, "dl2bb/p", true},
      {"CALL", 0, "DL2BB|", false},        {"CALL", 0, "DL2BB-", false},        {"OPERATOR", 0, "DL2BB.", false},
      {"CALL", 0, "DL2 BB", false},        {"MODE", 0, "FT8", true},            {"MODE", 0, "FT 8", false},
      {"NAME", 0, "Hans <QTH:6>Berlin", true}, {"NAME", 0, "Hans\r\nBerlin", false}, {"NAME", 0, "Hans\r\n", true},
      {"NOTES", 0, "line1\r\nline2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + Escaped(c.value) + "\"");
    EXPECT_EQ(AdifValueAllowed(AdifFieldKind(c.field, c.type), AdifFieldShape(c.field, c.type), c.value), c.allowed);
  }
}

// A record cut inside its notes or comment, the next written on after a line
// break, where the value's length ends right before that record's last
// field (its call, as written last, or its time, as QRZ writes it last): the
// value swallowed the next record up to that field, which is no call or time
// written again. And a record of no call whose comment's length runs over
// its own end mark into the next record's call. Each stops the pass at the
// cut record's line; a record that writes its time again last, after notes
// of text alone, reads as written.
TEST(AdifLengths, CutsWhoseLengthEndsBeforeTheNextRecordsLastFieldStopThePassAtTheirLine) {
  const std::string first = "<CALL:5>DL1AA <QSO_DATE:8>20240101 <TIME_ON:4>1200 <BAND:3>40M <MODE:2>CW <EOR>\r\n";
  // text with the length of the value whose opening is "<name:#>" set to reach up to before.
  auto reaching = [](std::string text, const std::string& name, const std::string& before) {
    const size_t open = text.find("<" + name + ":#>"), valueAt = open + name.size() + 4;
    return text.replace(open, name.size() + 4, "<" + name + ":" + std::to_string(text.find(before, valueAt) - valueAt) + ">");
  };
  struct Case {
    const char* name;
    std::string text;
    int64_t line;  // where the pass stops (0: it reads on to the end)
  } const cases[] = {
      {"the next record's call written last",
       reaching(first + "<CALL:5>DL2BB <NOTES:#>QSL via DL1ABC, \r\n<QSO_DATE:8>20240103 <TIME_ON:4>1400 <BAND:3>40M "
                        "<MODE:2>CW <CALL:5>DL3CC <EOR>\r\n" + first,
                "NOTES", "<CALL:5>DL3CC"),
       2},
      {"the next record's time written last",
       reaching(first + "<CALL:5>DL2BB <QSO_DATE:8>20240102 <TIME_ON:4>1300 <NOTES:#>QSL via DL1ABC, \r\n<CALL:5>DL3CC "
                        "<QSO_DATE:8>20240103 <BAND:3>40M <MODE:2>CW <TIME_ON:4>1400 <EOR>\r\n" + first,
                "NOTES", "<TIME_ON:4>1400"),
       2},
      {"a comment over its own end mark into the next record's call, in a record of no call",
       reaching(first + "<QSO_DATE:8>20240102 <TIME_ON:4>1300 <COMMENT:#>nice <EOR><CALL:5>DL3CC <QSO_DATE:8>20240103 "
                        "<TIME_ON:4>1400 <BAND:3>40M <MODE:2>CW <EOR>\r\n" + first,
                "COMMENT", " <QSO_DATE:8>20240103"),
       2},
      {"a time written again last after notes of text",
       first + "<CALL:5>DL2BB <QSO_DATE:8>20240102 <TIME_ON:4>1300 <NOTES:14>QSL via DL1ABC <BAND:3>40M <MODE:2>CW "
               "<TIME_ON:4>1301 <EOR>\r\n" + first,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrittenOnLine(c.text), c.line);
    if (c.line == 0) {
      EXPECT_EQ(ProgramContacts(c.text), PlainContacts(c.text));
    }
  }
}

// Hand-typed lengths that ADIF's types prove wrong: a QTH's length run over
// its end mark and the line break after it, in a record opening with its call
// before one opening with a field of its program's, and last in its file; a
// comment's or QTH's length over a line break and the fields after it. Each
// value ends where its type allows, and the record keeps what follows it, its
// own fields counting before those the length held.
TEST(AdifLengths, LengthsTheirTypeProvesWrongAreCorrectedInEveryRecord) {
  const std::string first = "<CALL:6>DL1AAA <QSO_DATE:8>20240101 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\r\n";
  const std::string appNext = "<APP_X_A:1>a <CALL:6>DL2BBB <QSO_DATE:8>20240102 <EOR>";
  const Inputs dl1 = {{"CALL", "DL1AAA"}, {"QSO_DATE", "20240101"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"}};
  const Inputs dl2 = {{"CALL", "DL2BBB"}, {"QSO_DATE", "20240102"}};
  const Inputs berlin = {{"CALL", "DL3CCC"}, {"QSO_DATE", "20240103"}, {"QTH", "BERLIN"}};
  const Inputs held = {{"CALL", "DL3CCC"}, {"QSO_DATE", "20240103"}, {"TIME_ON", "1400"}};
  auto with = [](Inputs in, const char* name, const char* value) {
    in[name] = value;
    return in;
  };
  struct Case {
    const char* name;
    std::string text;
    std::vector<Inputs> contacts;
  } const cases[] = {
      {"13 over its end mark and CR LF, the next record opening with an APP_ field",
       first + "<CALL:6>DL3CCC <QSO_DATE:8>20240103 <QTH:13>Berlin<EOR>\r\n" + appNext + "\r\n", {dl1, berlin, dl2}},
      {"12 over its end mark and LF", first + "<CALL:6>DL3CCC <QSO_DATE:8>20240103 <QTH:12>Berlin<EOR>\n" + appNext + "\n",
       {dl1, berlin, dl2}},
      {"12 over its end mark and CR", first + "<CALL:6>DL3CCC <QSO_DATE:8>20240103 <QTH:12>Berlin<EOR>\r" + appNext + "\r",
       {dl1, berlin, dl2}},
      {"13 over its end mark and CR LF in the last record",
       first + "<CALL:6>DL3CCC <QSO_DATE:8>20240103 <QTH:13>Berlin<EOR>\r\n", {dl1, berlin}},
      {"12 over its end mark and LF in the last record", first + "<CALL:6>DL3CCC <QSO_DATE:8>20240103 <QTH:12>Berlin<EOR>\n",
       {dl1, berlin}},
      {"a comment's length over a line break and a call's field",
       first + "<CALL:6>DL3CCC <COMMENT:22>QSL via\n<CALL:6>DL1ABC <QSO_DATE:8>20240103 <TIME_ON:4>1400 <EOR>\r\n" + first,
       {dl1, with(held, "COMMENT", "QSL VIA"), dl1}},
      {"a QTH's length over a line break and a call's field",
       first + "<CALL:6>DL3CCC <QTH:22>QSL via\n<CALL:6>DL1ABC <QSO_DATE:8>20240103 <TIME_ON:4>1400 <EOR>\r\n" + first,
       {dl1, with(held, "QTH", "QSL VIA"), dl1}},
      // The record's own call counts, after the held one too, and as far
      // past the value as the length reaches.
      {"a comment's length over a line break and a call's field before the record's own call",
       first + "<COMMENT:22>QSL via\n<CALL:6>DL1ABC <CALL:6>DL3CCC <QSO_DATE:8>20240103 <TIME_ON:4>1400 <EOR>\r\n" + first,
       {dl1, with(held, "COMMENT", "QSL VIA"), dl1}},
      {"a comment's length over a line break, a call's field and 4.8 KiB of blanks before the record's own call",
       first + "<COMMENT:4922>QSL via\n<CALL:6>DL1ABC" + std::string(4900, ' ') +
           "<CALL:6>DL3CCC <QSO_DATE:8>20240103 <TIME_ON:4>1400 <EOR>\r\n" + first,
       {dl1, with(held, "COMMENT", "QSL VIA"), dl1}},
      // A crash that cuts such a name after the end mark of a record pasted
      // into it, and writes the next record on after a line break, leaves
      // these bytes: they are read so.
      {"a name's length over the fields after it, its end mark, CR LF and the next record's first tag",
       first + "<QSO_DATE:8>20240611 <CALL:4>G1OU <NAME:45>pse qsl <TIME_ON:4>0813 <BAND:3>15M <EOR>\r\n" + first,
       {dl1, {{"CALL", "G1OU"}, {"QSO_DATE", "20240611"}, {"NAME", "PSE QSL"}, {"TIME_ON", "0813"}, {"BAND", "15M"}},
        dl1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramContacts(c.text), c.contacts) << c.name;
    EXPECT_EQ(WrittenOnLine(c.text), 0) << c.name;
  }
  // Held fields that hold a second contact refuse the record, near the value
  // or far past it: one of the record's own fields with another value among
  // two, before or after the record's own, or another call with a date.
  const std::string band = "<BAND:3>80M <NAME:3>Bob", call = "<CALL:6>DL1ABC <QSO_DATE:8>20200101";
  for (const std::string& heldFields : {band, call})
    for (const size_t blanks : {size_t{0}, size_t{4900}}) {
      const std::string comment = "QSL via\n" + heldFields + std::string(blanks, ' ');
      for (const bool ownFirst : {true, false}) {
        const std::string own = heldFields == band ? "<BAND:3>40M " : "<CALL:6>DL3CCC ";
        const std::string record = (ownFirst ? own : "") + Field("COMMENT", comment) + " " + (ownFirst ? "" : own) +
                                   "<QSO_DATE:8>20240103 <TIME_ON:4>1400 <EOR>\r\n";
        EXPECT_EQ(WrittenOnLine(first + record + first), 2)
            << heldFields << ", " << blanks << " blanks, " << (ownFirst ? "own first" : "own after");
      }
    }
}


// Through the reader: four notes of 200,000 bytes, each a paste of whole
// contacts that ends inside a copied call, each before its record's own
// fields. The records keep their own calls and no pasted contact is stored.
TEST_F(ImportTest, PastedContactsCutInsideACallGiveNoContactOfTheirOwn) {
  const std::string pasted = "<CALL:6>ZZ9ZZZ <QSO_DATE:8>20240101 <MODE:2>CW <EOR>\n";
  std::string log = "pasted notes <EOH>\n";
  for (int i = 1; i <= 4; ++i) {
    std::string notes;
    while (notes.size() + pasted.size() + 9 < 200000) notes += pasted;
    notes += std::string(200000 - 9 - notes.size(), '\n') + pasted.substr(0, 9);  // ends in "<CALL:6>Z"
    log += Field("NOTES", notes) + Rec({{"CALL", "DL" + std::to_string(i) + "AAA"}, {"QSO_DATE", "20240301"},
                                        {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"}});
  }
  const ReadReport r = Read(Write("pasted.adi", log));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.records, 4);
  EXPECT_EQ(r.stored, 4);
  EXPECT_EQ(Rows("select callsign, qsodate from log order by id"),
            (std::vector<std::vector<std::string>>{
                {"DL1AAA", "20240301"}, {"DL2AAA", "20240301"}, {"DL3AAA", "20240301"}, {"DL4AAA", "20240301"}}));
}


// Through the reader: a UTF-16 log whose lengths count characters stores its
// values whole, as one whose lengths count UTF-8 bytes does.
TEST_F(ImportTest, AUtf16LogWhoseLengthsCountCharactersStoresWholeValues) {
  const std::string rest = "<QSO_DATE:8>20240301 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\r\n";
  for (const bool bytes : {false, true}) {
    SCOPED_TRACE(bytes ? "lengths in UTF-8 bytes" : "lengths in characters");
    const std::string log =
        "<CALL:6>DL1AAA <NAME:" + std::string(bytes ? "7" : "6") + ">J\xC3\xBCrgen <QTH:" + (bytes ? "5" : "4") +
        ">K\xC3\xB6ln " + rest + "<CALL:4>F5AB <QTH:" + (bytes ? "9" : "8") + ">Besan\xC3\xA7on " + rest;
    Read(Write("utf16.adi", Coded(log, Coding::Utf16Le)));
    EXPECT_EQ(Rows("select callsign, name, qth from log order by id"),
              (std::vector<std::vector<std::string>>{{"DL1AAA", "J\xC3\x9CRGEN", "K\xC3\x96LN"},
                                                     {"F5AB", "", "BESAN\xC3\x87ON"}}));
  }
}

}  // namespace lengthtest
