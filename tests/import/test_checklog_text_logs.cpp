// Through the checklog tool: a text log that its program writes anew while
// checklog reads it. A stand-in for that program, preloaded into checklog,
// writes the file inside the read that reaches a known point of a pass.
#include "CheckLogRun.h"
#include "ImportTestEnv.h"

#include <link.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const checklogrun::PackFolder& TextTestFolder() {
  static checklogrun::PackFolder f("checklog_text");
  return f;
}

// The sanitizer runtime this build's programs load ("" when none): a
// preloaded library comes after it.
std::string SanitizerRuntime() {
  std::string found;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/libasan.so") == std::string::npos) return 0;
        *static_cast<std::string*>(data) = name;
        return 1;
      },
      &found);
  return found;
}

// Settings that make the preloaded stand-in write log anew with the bytes of
// with once a read of the given pass reaches at bytes.
std::string RewriteWhileRead(const fs::path& log, const fs::path& with, int pass, size_t at) {
  return "LD_PRELOAD='" + SanitizerRuntime() + " " TC_REWRITE_WHILE_READ "' TC_REWRITE_FILE='" + log.string() +
         "' TC_REWRITE_WITH='" + with.string() + "' TC_REWRITE_PASS=" + std::to_string(pass) +
         " TC_REWRITE_AT=" + std::to_string(at);
}

}  // namespace

TEST(CheckLogTextLogs, LogWrittenAnewWhileItIsReadFailsNamingItAsACutOneDoes) {
  constexpr int kContacts = 16000, kOtherFirst = 500000, kAdded = 1000;
  // SortedAndLonger: its contacts the other way round and more after them (longer, other first bytes).
  enum class Change { OtherContacts, OtherTextLines, Cut, SortedAndLonger };
  struct Case {
    const char* type;
    std::string (*contact)(int i);
    int pass;  // MixW scans, then reads; Digipan and ADIF count, then read
    Change change;
  };
  const Case cases[] = {
      {"mixw", importtest::MixwContact, 1, Change::OtherTextLines},
      {"mixw", importtest::MixwContact, 2, Change::OtherContacts},
      {"digipan", importtest::DigipanContact, 1, Change::OtherContacts},
      {"digipan", importtest::DigipanContact, 2, Change::OtherContacts},
      {"adif", importtest::AdifContact, 1, Change::OtherContacts},
      {"adif", importtest::AdifContact, 2, Change::OtherContacts},
      {"adif", importtest::AdifContact, 2, Change::Cut},
      {"mixw", importtest::MixwContact, 1, Change::SortedAndLonger},
      {"mixw", importtest::MixwContact, 2, Change::SortedAndLonger},
      {"digipan", importtest::DigipanContact, 1, Change::SortedAndLonger},
      {"digipan", importtest::DigipanContact, 2, Change::SortedAndLonger},
      {"adif", importtest::AdifContact, 1, Change::SortedAndLonger},
      {"adif", importtest::AdifContact, 2, Change::SortedAndLonger},
  };
  const fs::path folder = TextTestFolder().path;
  const fs::path log = folder / "changing.log", with = folder / "other.log";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ", pass " + std::to_string(c.pass) + ", change " +
                 std::to_string(static_cast<int>(c.change)));
    std::string text, other;
    for (int i = 0; i < kContacts; ++i) text += c.contact(i), other += c.contact(kOtherFirst + i);
    if (c.change == Change::OtherTextLines) other = importtest::OtherTextLines(text.size());
    if (c.change == Change::Cut) other = text.substr(0, text.size() / 10);
    if (c.change == Change::SortedAndLonger) {
      other.clear();
      for (int i = kContacts - 1; i >= 0; --i) other += c.contact(i);
      for (int i = kContacts; i < kContacts + kAdded; ++i) other += c.contact(i);
    }
    std::ofstream(log, std::ios::binary | std::ios::trunc) << text;
    std::ofstream(with, std::ios::binary | std::ios::trunc) << other;
    // Written a while ago: the new text gives it another time.
    fs::last_write_time(log, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // After the first piece of a megabyte.
    const std::string environment = RewriteWhileRead(log, with, c.pass, text.size() / 10);
    const checklogrun::Run r = checklogrun::CheckLog((folder / "data").string(), log.string(), "DL9QXZ",
                                                     std::string("--type ") + c.type, true, checklogrun::kConf, environment);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 2) << r.status;
    // Its last line (Qt may say something of its own before).
    const size_t last = r.out.rfind('\n', r.out.size() > 1 ? r.out.size() - 2 : 0);
    EXPECT_EQ(r.out.substr(last == std::string::npos ? 0 : last + 1),
              "checklog: " + importtest::ChangedWhileReadText(log.string()) + "\n");
    EXPECT_TRUE(checklogrun::ReadFile(log) == other) << "the file was not written anew";
  }
}

// Written anew as it was with more at its end, in either pass: the log only
// grew, and is checked whole with what it gained. A last contact it gained
// still being written (half of it) is left out and named, and the check ends well.
TEST(CheckLogTextLogs, LogWrittenAnewWithMoreAtItsEndIsCheckedWithIt) {
  constexpr int kContacts = 16000, kAdded = 1000;
  struct Case {
    const char* type;
    std::string (*contact)(int i);
    int pass;
    bool lastBeingWritten = false;
  };
  const Case cases[] = {
      {"mixw", importtest::MixwContact, 1},   {"mixw", importtest::MixwContact, 2},
      {"digipan", importtest::DigipanContact, 1}, {"digipan", importtest::DigipanContact, 2},
      {"adif", importtest::AdifContact, 1},   {"adif", importtest::AdifContact, 2},
      {"mixw", importtest::MixwContact, 1, true}, {"digipan", importtest::DigipanContact, 2, true},
      {"adif", importtest::AdifContact, 2, true},
  };
  const fs::path folder = TextTestFolder().path;
  const fs::path log = folder / "growing.log", with = folder / "grown.log";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ", pass " + std::to_string(c.pass) + (c.lastBeingWritten ? ", last being written" : ""));
    std::string text, more;
    for (int i = 0; i < kContacts; ++i) text += c.contact(i);
    for (int i = kContacts; i < kContacts + kAdded; ++i) more += c.contact(i);
    if (c.lastBeingWritten) more += c.contact(kContacts + kAdded).substr(0, c.contact(0).size() / 2);
    std::ofstream(log, std::ios::binary | std::ios::trunc) << text;
    std::ofstream(with, std::ios::binary | std::ios::trunc) << text << more;
    fs::last_write_time(log, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const checklogrun::Run r =
        checklogrun::CheckLog((folder / "data").string(), log.string(), "DL9QXZ", std::string("--type ") + c.type,
                              true, checklogrun::kConf, RewriteWhileRead(log, with, c.pass, text.size() / 10));
    ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.status << " " << r.out.substr(0, 400);
    const std::string note = "checklog: " + importtest::GrewWhileReadText(log.string()) + "\n";
    EXPECT_EQ(r.out.find(note) != std::string::npos, c.lastBeingWritten) << r.out.substr(0, 400);
    // The results follow what checklog or Qt say on the error output.
    const size_t results = r.out.find("{\n");
    ASSERT_NE(results, std::string::npos) << r.out.substr(0, 400);
    const nlohmann::json j = nlohmann::json::parse(r.out.substr(results), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out.substr(0, 400);
    EXPECT_EQ(j["rows"], kContacts + kAdded);
    EXPECT_TRUE(checklogrun::ReadFile(log) == text + more) << "the file was not written anew";
  }
}

// A text kind chosen for a file that holds no log of that kind fails naming
// the file and what it lacks, as an empty file does: an Access file, an ADIF
// log and the zero bytes a crash leaves of a log.
TEST(CheckLogTextLogs, AFileOfNoTextLogOfTheKindFailsNamingIt) {
  const fs::path folder = TextTestFolder().path;
  const std::string adif = (folder / "contacts.adi").string(), zeros = (folder / "zeros.log").string();
  std::string contacts;
  for (int i = 0; i < 20; ++i) contacts += importtest::AdifContact(i);
  std::ofstream(adif, std::ios::binary | std::ios::trunc) << contacts;
  std::ofstream(zeros, std::ios::binary | std::ios::trunc) << std::string(4096, '\0');
  const std::string aclog = std::string(TC_SHARED_DIR) + "/real-logs/more/n3fjp-aclog/LogData.mdb";
  const auto noLines = [](const std::string& path, const std::string& kind) {
    return "The log file " + path + " holds no " + kind + " log: none of its lines is a " + kind + " contact.";
  };
  struct Case {
    const char* type;
    std::string log, says;
  } const cases[] = {
      {"mixw", adif, noLines(adif, "MixW")},
      {"digipan", adif, noLines(adif, "Digipan")},
      {"mixw", zeros, "The log file " + zeros + " holds no MixW log: it holds no text."},
      {"digipan", zeros, "The log file " + zeros + " holds no Digipan log: it holds no text."},
      {"adif", zeros, "The log file " + zeros + " holds no ADIF log: it holds no text."},
      {"mixw", aclog, "The log file is not a text log: " + aclog},
      {"digipan", aclog, "The log file is not a text log: " + aclog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " on " + c.log);
    if (!fs::exists(c.log)) continue;  // the Access sample is not everywhere
    const checklogrun::Run r = checklogrun::CheckLog((folder / "data").string(), c.log, "DL9QXZ",
                                                     std::string("--type ") + c.type, true);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 2) << r.status;
    EXPECT_EQ(checklogrun::OwnMessages(r.out), "checklog: " + c.says + "\n");
  }
}

// A log that holds a contact its logger was stopped inside, with the next one
// written on after it, fails naming the file and the line where it begins.
TEST(CheckLogTextLogs, ALogCutShortAndWrittenOnFailsNamingTheLine) {
  const fs::path folder = TextTestFolder().path;
  struct Case {
    const char* type;
    std::string name, text, says;
  };
  const std::string mixw = importtest::MixwContact(1), digipan = importtest::DigipanContact(1);
  const std::string adif = importtest::AdifContact(1);
  std::vector<Case> cases = {
      {"adif", "on.adi", importtest::AdifContact(0) + adif.substr(0, 40) + "\r\n" + adif + importtest::AdifContact(2),
       " cannot be read: the record that begins on line 2 is cut short, with the next record written on after it."},
      // The cut record holds a comment the next leaves out; one cut after its first ":" with zero bytes after.
      {"adif", "varied.adi",
       importtest::AdifContact(0) + "<CALL:6>DL2BBB <QSO_DATE:8>20240302 <COMMENT:3>tnx" + adif + importtest::AdifContact(2),
       " cannot be read: the record that begins on line 2 is cut short, with the next record written on after it."},
      {"adif", "zeros.adi", importtest::AdifContact(0) + "<CALL:" + std::string(512, '\0') + adif,
       " cannot be read: the record that begins on line 2 is cut short, with the next record written on after it."},
      {"mixw", "on-mixw.log", importtest::MixwContact(0) + mixw.substr(0, 40) + mixw + importtest::MixwContact(2),
       " cannot be read: its line 2 holds a contact cut short, with the next contact written on after it."},
      {"digipan", "on-digipan.log",
       importtest::DigipanContact(0) + digipan.substr(0, 40) + digipan + importtest::DigipanContact(2),
       " cannot be read: its line 2 holds a contact cut short, with the next contact written on after it."},
  };
  // A MixW log whose whole lines have two widths (the first has no locator
  // field), its line 1,500 cut and written on.
  std::string widths = importtest::MixwContact(0);
  widths = widths.substr(0, widths.rfind(';')) + "\r\n";
  for (int i = 1; i < 3000; ++i) widths += i == 1499 ? importtest::MixwContact(i).substr(0, 60) : importtest::MixwContact(i);
  cases.push_back({"mixw", "on-mixw-widths.log", widths,
                   " cannot be read: its line 1500 holds a contact cut short, with the next contact written on after it."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string log = (folder / c.name).string();
    std::ofstream(log, std::ios::binary | std::ios::trunc) << c.text;
    const checklogrun::Run r = checklogrun::CheckLog((folder / "data").string(), log, "DL9QXZ",
                                                     std::string("--type ") + c.type, true);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 2) << r.status;
    EXPECT_EQ(checklogrun::OwnMessages(r.out),
              "checklog: The " + std::string(c.type == std::string("adif") ? "ADIF" : "log") + " file " + log + c.says + "\n");
  }
}
