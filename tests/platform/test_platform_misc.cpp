// Folders, processes, system facts, threads.
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/KnownFolders.h"
#include "platform/InstalledSoftware.h"
#include "platform/Process.h"
#include "platform/SystemFacts.h"
#include "platform/Threads.h"

namespace {

// Restores the variables a test changes.
struct SavedEnv {
  // Name and earlier value. The value "\x01" marks a variable that was not set, which keeps it
  // apart from one set to an empty string.
  std::vector<std::pair<std::string, std::string>> saved;
  explicit SavedEnv(std::initializer_list<const char*> names) {
    for (const char* n : names) saved.emplace_back(n, getenv(n) ? getenv(n) : "\x01");
  }
  // Runs on leaving the test, also when a failed ASSERT returns early, so later tests get the old
  // environment back.
  ~SavedEnv() {
    for (auto& [n, v] : saved) {
      if (v == "\x01") unsetenv(n.c_str());
      else setenv(n.c_str(), v.c_str(), 1);
    }
  }
};

TEST(KnownFolders, RedirectPutsEveryFolderUnderOneRoot) {
  SavedEnv env{"XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR", "HOME"};
  std::string root = TempPath("tc_platform_folders");
  // Cleared first, so that the is_directory checks below prove the folders were created by this
  // run and not left by an earlier one.
  std::filesystem::remove_all(root);
  KnownFolders_Redirect(root);
  struct Case {
    std::string got, want;
  } cases[] = {
      {Folder_Data(), root + "/data/"},
      {Folder_Config(), root + "/config/"},
      {Folder_Temp(), root + "/temp/"},
      {Folder_Home(), root + "/home/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.want);
    EXPECT_TRUE(std::filesystem::is_directory(c.got)) << c.got;
  }
  EXPECT_EQ(Folder_Program().back(), '/');
  // The data folder follows the environment at the time of the call: the same function gave
  // root/data/ above and now falls back to a path below the redirected home.
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Folder_Data(), root + "/home/.local/share/");  // unset: below home
  std::filesystem::remove_all(root);
}

TEST(KnownFolders, PathsJoinWithOneSeparator) {
  struct Case {
    std::string a, b, want;
  } cases[] = {
      {"/x/KRV\\", "language\\", "/x/KRV/language/"},
      {"/x/", "/y.json", "/x/y.json"},
      {"/x", "y", "/x/y"},
      {"", "a\\b", "a/b"},
  };
  // Backslashes become slashes and the seam gets exactly one: "/x/" and "/y.json" give
  // "/x/y.json". A separator at the end of the second part stays, and an empty first part adds no
  // leading slash.
  for (const Case& c : cases) EXPECT_EQ(Path_Join(c.a, c.b), c.want) << c.a << " + " << c.b;
  EXPECT_EQ(Path_WithSeparator("/a"), "/a/");
  EXPECT_EQ(Path_WithSeparator("/a/"), "/a/");
}

// Filled by Recorder in place of starting programs. It is shared by the process, so a test has to
// clear it before counting.
std::vector<std::vector<std::string>> g_started;
bool Recorder(const std::vector<std::string>& argv) {
  g_started.push_back(argv);
  return true;
}

TEST(Process, LinksGoToXdgOpenAsOneArgument) {
  g_started.clear();
  Process_SetRunner(Recorder);
  // Spaces, a semicolon and a tilde would be split or expanded by a shell. The check below wants
  // the whole text back as a single argument.
  std::string url = "mailto:support@example.invalid?subject=[TRCK] Bug report&body=a; rm -rf ~";
  EXPECT_TRUE(OpenURL(url));
  // An empty link is refused before the runner is reached, which is why only two starts are
  // recorded below.
  EXPECT_FALSE(OpenURL(""));
  EXPECT_TRUE(RestartProgram());
  // Puts the real runner back. The next test depends on it, since it expects a program to run.
  Process_SetRunner(nullptr);
  ASSERT_EQ(g_started.size(), 2u);
  EXPECT_EQ(g_started[0], (std::vector<std::string>{"xdg-open", url}));
  EXPECT_EQ(g_started[1], (std::vector<std::string>{Process_SelfPath()}));
}

TEST(Process, RealRunnerReportsWhetherTheProgramStarted) {
  std::string mark = TempPath("tc_platform_started");
  std::filesystem::remove(mark);
  EXPECT_TRUE(Process_StartDetached({"touch", mark}));
  // A detached start returns without waiting for the program to finish, so the mark is polled for
  // up to 200 × 10 ms, about 2 seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(mark); ++i) Delay(10);
  EXPECT_TRUE(std::filesystem::exists(mark));
  std::filesystem::remove(mark);
  EXPECT_FALSE(Process_StartDetached({"/nonexistent/program-xyz"}));
  EXPECT_FALSE(Process_StartDetached({}));
}

// What a start after exit saw of a lock that the starting process held until
// it ended: a restart must not find the instance lock of the process that
// restarts it still held; a process that stays on does not keep it waiting
// beyond the limit.
TEST(Process, StartAfterExitRunsOnceTheStartingProcessHasEnded) {
  struct Case {
    const char* name;
    int limitMs;
    int staysMs;  // how long the starting process keeps running with the lock
    const char* seen;
  } cases[] = {
      {"the process ends after the start", 10000, 300, "free"},
      {"the process outlasts the limit", 200, 3000, "held"},
  };
  const std::string lock = TempPath("tc_platform_lock"), seen = TempPath("tc_platform_seen");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(seen);
    // The file must exist before the fork, because the child opens it without O_CREAT.
    std::ofstream(lock).flush();
    // With -n flock gives up at once instead of waiting, so the word written tells whether the
    // lock was held at the moment the script ran.
    const std::string script = "if flock -n '" + lock + "' true; then echo free; else echo held; fi > '" + seen + "'";
    const pid_t starter = fork();
    if (starter == 0) {
      // A flock lock belongs to the open file and is shared by inherited descriptors. Without
      // O_CLOEXEC the started shell could itself keep the lock held, and the first case would read
      // "held".
      const int fd = open(lock.c_str(), O_RDWR | O_CLOEXEC);
      // Exit codes 2 and 3 tell the parent which step failed in the child: taking the lock or
      // asking for the start.
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(2);
      if (!Process_StartAfterExit({"/bin/sh", "-c", script}, c.limitMs)) _exit(3);
      std::this_thread::sleep_for(std::chrono::milliseconds(c.staysMs));
      // _exit skips the exit handlers and stream buffers copied from the test process. Ending the
      // process also releases the lock.
      _exit(0);
    }
    std::string text;
    // The redirection creates the file before echo writes to it, so the loop waits for text and
    // not for the file, up to about 10 seconds. In the first case the lock goes after 300 ms and
    // "free" appears; in the second the 200 ms limit passes while the lock is held for 3000 ms,
    // giving "held".
    for (int i = 0; i < 1000 && text.empty(); ++i) {
      Delay(10);
      std::ifstream(seen) >> text;
    }
    int status = 0;
    // Collects the child and makes sure its lock is gone before the next case uses the same file.
    waitpid(starter, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(text, c.seen);
  }
  std::filesystem::remove(lock);
  std::filesystem::remove(seen);
  EXPECT_FALSE(Process_StartAfterExit({"/nonexistent/program-xyz"}, 100));
  EXPECT_FALSE(Process_StartAfterExit({}, 100));
}

TEST(SystemFacts, OsReleaseAndCpuInfoAreParsed) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 13 (trixie)\"\n", "Debian GNU/Linux 13 (trixie)"},
      {"PRETTY_NAME='Arch Linux'\n", "Arch Linux"},
      {"PRETTY_NAME=Plain\n", "Plain"},
      {"NAME=x\n", ""},
  };
  // Double quotes, single quotes and no quotes are all accepted. NAME is no substitute: without
  // PRETTY_NAME the result is empty.
  for (const Case& c : cases) EXPECT_EQ(OsPrettyNameFrom(c.text), c.want);
  EXPECT_EQ(CpuNameFrom("processor\t: 0\nmodel name\t: AMD Ryzen 7 5800X 8-Core Processor\n"),
            "AMD Ryzen 7 5800X 8-Core Processor");
  EXPECT_EQ(CpuNameFrom(""), "");
  EXPECT_GT(TotalMemoryBytes(), 0u);
  EXPECT_GE(CpuCount(), 1);
  EXPECT_EQ(KernelName(), "Linux");
}

TEST(SystemFacts, LocaleLanguageFromTheEnvironment) {
  struct Case {
    const char* lang;
    std::string want;
  } cases[] = {{"de_DE.UTF-8", "de"}, {"en_US", "en"}, {"C.UTF-8", ""}, {"POSIX", ""}, {"fr", "fr"}};
  SavedEnv env{"LC_ALL", "LC_MESSAGES", "LANG"};
  // LC_ALL and LC_MESSAGES take precedence over LANG in the usual locale rules, so both must be
  // unset for the LANG values below to decide.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(LocaleLanguage(), c.want) << c.lang;
  }
}

TEST(InstalledSoftware, OdbcDriversAndSourcesComeFromTheDriverManager) {
  std::string dir = MakeTempFolder("platform_odbc").string();
  auto write = [](const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "w");
    fputs(text.c_str(), f);
    fclose(f);
  };
  write(dir + "/odbcinst.ini", "[MDBTools]\nDriver=/usr/lib/libmdbodbc.so\n\n[SQLite3]\nDriver=/usr/lib/libsqlite3odbc.so\n");
  write(dir + "/odbc.ini", "[HRD My Logbook]\nDriver=MDBTools\nUID=admin\nPWD=s3cret\n");
  write(dir + "/user.ini", "[TRCK_DL1ABC]\nDriver=SQLite3\n");
  SavedEnv env{"ODBCSYSINI", "ODBCINI", "ODBCINSTINI"};
  // ODBCSYSINI names the folder with the system-wide files and ODBCINI the file of the user.
  // Pointing both at the temporary folder keeps the machine's own drivers and sources out of the
  // exact lists expected below.
  setenv("ODBCSYSINI", dir.c_str(), 1);
  setenv("ODBCINSTINI", "odbcinst.ini", 1);
  setenv("ODBCINI", (dir + "/user.ini").c_str(), 1);
  EXPECT_EQ(Odbc_InstalledDrivers(), (std::vector<std::string>{"MDBTools", "SQLite3"}));
  std::vector<OdbcDataSource> sources = Odbc_DataSources();
  // The system source comes before the user's one, and the checks by index rely on that order. A
  // source without UID gives an empty user.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].name, "HRD My Logbook");
  EXPECT_TRUE(sources[0].system);
  EXPECT_EQ(sources[0].driver, "MDBTools");
  EXPECT_EQ(sources[0].user, "admin");
  EXPECT_EQ(sources[0].password, "s3cret");
  EXPECT_EQ(sources[1].name, "TRCK_DL1ABC");
  EXPECT_FALSE(sources[1].system);
  EXPECT_EQ(sources[1].user, "");
  std::filesystem::remove_all(dir);
}

TEST(InstalledSoftware, QuestionsAnswerWithoutFailing) {
  // The answers depend on the machine; asking must work without any ODBC configuration.
  std::string earth = GoogleEarth_Program();
  EXPECT_TRUE(earth.empty() || std::filesystem::exists(earth));
  for (const OdbcDataSource& s : Odbc_DataSources()) EXPECT_FALSE(s.name.empty());
  for (const std::string& d : Odbc_InstalledDrivers()) EXPECT_FALSE(d.empty());
}

TEST(InstalledSoftware, GoogleEarthIsTheProProgram) {
  const std::filesystem::path dir = MakeTempFolder("earth");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  auto program = [&](const char* name) {
    std::ofstream(dir / name) << "#!/bin/sh\n";
    std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
  };
  // PATH holds nothing but this folder, so a copy installed elsewhere on the machine's own PATH
  // cannot be found.
  setenv("PATH", dir.c_str(), 1);
  program("google-earth");  // another program of the name: not the one
  // The fixed path is accepted because the machine may really have the program there.
  EXPECT_TRUE(GoogleEarth_Program().empty() || GoogleEarth_Program() == "/opt/google/earth/pro/google-earth-pro");
  program("google-earth-pro");
  // What is found on PATH wins, even where the fixed path exists too.
  EXPECT_EQ(GoogleEarth_Program(), (dir / "google-earth-pro").string());
  setenv("PATH", oldPath.c_str(), 1);
  std::filesystem::remove_all(dir);
}

// Atomic because the test thread sets it while a Worker polls it.
std::atomic<bool> g_release{false};
void Worker(int64_t param) {
  while (!g_release) Delay(1);
  (void)param;
}

TEST(Threads, AliveUntilTheyEndAndWaitReleasesTheHandle) {
  g_release = false;
  int64_t h = CreateThread(Worker, 7);
  ASSERT_GT(h, 0);
  EXPECT_TRUE(IsThreadAlive(h));
  // The 20 ms run out while the Worker still spins. A wait that fails this way leaves the handle
  // usable, as the second wait shows.
  EXPECT_FALSE(WaitThread(h, 20));
  g_release = true;
  EXPECT_TRUE(WaitThread(h, 2000));
  // After a successful wait the old handle simply reads as not alive, as does 0, the value
  // CreateThread returns when it gets no function.
  EXPECT_FALSE(IsThreadAlive(h));
  EXPECT_FALSE(IsThreadAlive(0));
  EXPECT_EQ(CreateThread(nullptr, 0), 0);
  // g_release is still true here, so this Worker ends by itself; otherwise WaitAllThreads would
  // have nothing to end its wait.
  int64_t h2 = CreateThread(Worker, 0);
  WaitAllThreads();
  EXPECT_FALSE(IsThreadAlive(h2));
}

}  // namespace
