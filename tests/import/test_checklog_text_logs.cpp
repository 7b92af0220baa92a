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

}  // namespace

TEST(CheckLogTextLogs, LogWrittenAnewWhileItIsReadFailsNamingItAsACutOneDoes) {
  constexpr int kContacts = 16000, kOtherFirst = 500000;
  enum class Change { OtherContacts, OtherTextLines, Cut };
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
    std::ofstream(log, std::ios::binary | std::ios::trunc) << text;
    std::ofstream(with, std::ios::binary | std::ios::trunc) << other;
    // Written a while ago: the new text gives it another time.
    fs::last_write_time(log, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // After the first piece of a megabyte.
    const std::string environment = "LD_PRELOAD='" + SanitizerRuntime() + " " TC_REWRITE_WHILE_READ "' TC_REWRITE_FILE='" +
                                    log.string() + "' TC_REWRITE_WITH='" + with.string() +
                                    "' TC_REWRITE_PASS=" + std::to_string(c.pass) +
                                    " TC_REWRITE_AT=" + std::to_string(text.size() / 10);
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
