// Language-file refresh against the stand-in server.
#include "NetFixture.h"

#include <sys/stat.h>
#include <utime.h>

namespace {

constexpr const char* kServerDate = "Sun, 06 Nov 1994 08:49:37 GMT";
constexpr time_t kServerTime = 784111777;  // the same instant

class Language : public NetTest {
 protected:
  const std::string path = "/download/trck/trck_lang/en.lan";
  std::string Local() const { return Paths->LanguageDir + "en.lan"; }
  // Writing sets the file's time to now, so the wanted time has to be set after the write.
  void PutLocal(const std::string& text, time_t mtime) const {
    standin::WriteFile(Local(), text);
    utimbuf t{mtime, mtime};
    utime(Local().c_str(), &t);
  }
  // A rule without a last_modified of its own gets kServerDate, which makes the times given to
  // PutLocal comparable with kServerTime.
  void Serve(const std::string& text, nlohmann::json rule = nlohmann::json::object()) const {
    srv.Put(path, text);
    if (!rule.contains("last_modified")) rule["last_modified"] = kServerDate;
    srv.Script({{path, rule}});
  }
  // Counts regular files so that a temporary file left by a download shows up as a second one.
  size_t FilesInLanguageDir() const {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator(Paths->LanguageDir)) n += e.is_regular_file();
    return n;
  }
};

TEST_F(Language, MissingFileIsFetchedAndInstalled) {
  Serve("[buttons]\nclose=Close\n");
  EXPECT_EQ(DownloadLanguageFiles("en.lan", 0), 1);
  EXPECT_EQ(standin::ReadFile(Local()), "[buttons]\nclose=Close\n");
  EXPECT_EQ(Requests(), (std::vector<std::string>{"HEAD " + path, "GET " + path}));
  EXPECT_EQ(GetGadgetText(Gadget_SplashText), "");
  EXPECT_EQ(FilesInLanguageDir(), 1u);
}

TEST_F(Language, ServerDateAgainstLocalDateToTheMinute) {
  // Seconds do not count. The server's file is of 08:49:37: a local one of 08:51:37 is kept, one
  // of 08:49:00 falls in the same minute and is fetched again, as is one a day older.
  struct Case {
    const char* name;
    time_t local;
    int result;
  } cases[] = {{"local written later", kServerTime + 120, 0},
               {"same minute", kServerTime - 37, 1},
               {"local older", kServerTime - 86400, 1}};
  for (const auto& c : cases) {
    PutLocal("old", c.local);
    Serve("new");
    // A kept file costs the HEAD alone, a fetched one HEAD and GET; without clearing, the counts
    // would add up over the cases.
    srv.ClearRequests();
    EXPECT_EQ(DownloadLanguageFiles("en.lan", 1), c.result) << c.name;
    EXPECT_EQ(standin::ReadFile(Local()), c.result ? "new" : "old") << c.name;
    EXPECT_EQ(Requests().size(), c.result ? 2u : 1u) << c.name;
    EXPECT_EQ(GetStatusBarText(StatusBar_Main, 2), "") << c.name;
  }
}

TEST_F(Language, FaultsLeaveTheLocalFile) {
  struct Case {
    const char* name;
    // The rules for a cut and a stalled transfer name GET, so the HEAD is answered properly and
    // the fault strikes the download itself.
    nlohmann::json rule;
    bool textCleared;
  } cases[] = {{"redirect 301", {{"status", 301}, {"redirect", "/x"}}, true},
               {"missing", {{"status", 404}}, true},
               {"no Content-Length", {{"no_length", true}}, false},
               {"truncated", {{"truncate", 3}, {"only", "GET"}}, false},
               {"stalled", {{"stall", 30}, {"only", "GET"}}, false},
               {"date that does not parse", {{"last_modified", "yesterday"}}, true}};
  for (const auto& c : cases) {
    // A day older than the server's usual date, so the file would be replaced if the fault went
    // unnoticed.
    PutLocal("good", kServerTime - 86400);
    Serve("a newer language file", c.rule);
    EXPECT_EQ(DownloadLanguageFiles("en.lan", 0), 0) << c.name;
    EXPECT_EQ(standin::ReadFile(Local()), "good") << c.name;
    EXPECT_EQ(FilesInLanguageDir(), 1u) << c.name;
    EXPECT_EQ(GetGadgetText(Gadget_SplashText), c.textCleared ? "" : "Checking en.lan") << c.name;
    EXPECT_TRUE(Messages().empty()) << c.name;
  }
}

// With a local file the same date gives 0, as the two cannot be compared; with no local file no
// comparison is needed.
TEST_F(Language, UnparsableDateStillFetchesAMissingFile) {
  Serve("text", {{"last_modified", "yesterday"}});
  EXPECT_EQ(DownloadLanguageFiles("en.lan", 0), 1);
  EXPECT_EQ(standin::ReadFile(Local()), "text");
}

TEST_F(Language, ReadOnlyLocalFileIsReplaced) {
  PutLocal("old", kServerTime - 86400);
  // Writing into this file would fail for an ordinary user, while putting a new file in its place
  // needs permission on the directory.
  chmod(Local().c_str(), 0444);
  Serve("new");
  EXPECT_EQ(DownloadLanguageFiles("en.lan", 0), 1);
  EXPECT_EQ(standin::ReadFile(Local()), "new");
}

TEST_F(Language, NoServerGivesZeroWithoutMessage) {
  SiteConfig_Reload(srv.WriteConfig({{"ApplicationServerHosts", {"127.0.0.1:1"}}}));
  PutLocal("good", kServerTime);
  EXPECT_EQ(DownloadLanguageFiles("en.lan", 0), 0);
  EXPECT_EQ(standin::ReadFile(Local()), "good");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Language, NamesThatAreNoPlainFileNameAreRefused) {
  for (const char* name : {"../en.lan", "x/en.lan", "", "..", "en.lan?x=1", "en lan"})
    EXPECT_EQ(DownloadLanguageFiles(name, 0), 0) << name;
  // The names are refused before the network is touched, so not even a HEAD goes out.
  EXPECT_TRUE(srv.Requests().empty());
}

TEST_F(Language, SplashTextIsOptional) {
  // The download must not depend on the splash text having a gadget to go to.
  CloseWindow(3);
  Serve("x");
  EXPECT_EQ(DownloadLanguageFiles("en.lan", 0), 1);
}

}  // namespace
