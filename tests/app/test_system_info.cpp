// System information and the registry questions.
#include "../core/TestHome.h"
#include "platform/InstalledSoftware.h"
#include "app/Registry.h"
#include "app/SystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Stands in for the system's property query with fixed answers. ProductType comes back with blanks
// around it, and the version 10 case still expects "Workstation", so the composer has to cope with
// the padding. A name not listed gives an empty text.
std::string Wmi(const std::string& name) {
  if (name == "ProductType") return " 1 ";
  if (name == "Caption") return "Microsoft Windows 11 Pro";
  if (name == "OSArchitecture") return "64-bit";
  if (name == "Version") return "10.0.22631";
  return "";
}
// A query that answers nothing: the version 10 line then keeps only its punctuation and "Unknown
// Type", although the record holds 10.0.1. From version 10 on, the numbers shown come from the
// query, not the record.
std::string NoWmi(const std::string&) { return ""; }

TEST(SystemInfo, OperatingSystemLines) {
  // Fields not passed here (suiteMask, architecture, available) keep the defaults of
  // OsVersionRecord; the records below change one of them each.
  auto rec = [](uint32_t major, uint32_t minor, uint32_t build, uint32_t productType, uint32_t info,
                const char* sp) {
    OsVersionRecord r;
    r.major = major, r.minor = minor, r.build = build, r.productType = productType, r.productInfo = info;
    r.servicePack = sp;
    return r;
  };
  // Storage and datacenter share version 5.2.3790 and product type 3, so the suite mask alone
  // tells their texts apart.
  OsVersionRecord storage = rec(5, 2, 3790, 3, 0, "");
  storage.suiteMask = 0x2000;
  OsVersionRecord datacenter = rec(5, 2, 3790, 3, 0, "");
  datacenter.suiteMask = 0x80;
  // The query still answers "64-bit" for this record, yet "32-bit" is expected: below version 10
  // the record's architecture decides.
  OsVersionRecord x86 = rec(6, 1, 7601, 1, 1, "");
  x86.architecture = 0;
  // An unavailable record gives an empty text even though the query would answer.
  OsVersionRecord unreadable;
  unreadable.available = false;
  struct Case {
    const char* name;
    OsVersionRecord record;
    OsPropertyQuery query;
    // Compared whole, so every blank counts: an edition number without a name leaves the blank in
    // front of the comma.
    const char* text;
  } cases[] = {
      {"windows 7", rec(6, 1, 7601, 1, 48, "Service Pack 1"), Wmi,
       "Microsoft Windows 7 Professional, 64-bit Service Pack 1 (6.1.7601)"},
      {"windows 8, empty edition", rec(6, 2, 9200, 1, 101, ""), Wmi, "Microsoft Windows 8 , 64-bit (6.2.9200)"},
      {"no version name", rec(6, 4, 9841, 1, 4, ""), Wmi, "Microsoft Enterprise, 64-bit (6.4.9841)"},
      {"server 2008 r2", rec(6, 1, 7600, 3, 7, ""), Wmi, "Microsoft Windows Server 2008 R2 Server Standard, 64-bit (6.1.7600)"},
      {"server 2003", datacenter, Wmi, "Microsoft Windows Server 2003, Datacenter x64 Edition, 64-bit (5.2.3790)"},
      {"storage server", storage, Wmi, "Microsoft Windows Storage Server 2003Standard x64 Edition, 64-bit (5.2.3790)"},
      {"32-bit", x86, Wmi, "Microsoft Windows 7 Ultimate, 32-bit (6.1.7601)"},
      {"version 10", rec(10, 0, 22631, 1, 48, ""), Wmi, "Microsoft Windows 11 Pro, 64-bit (10.0.22631) - Workstation - "},
      {"no wmi", rec(10, 0, 1, 1, 0, ""), NoWmi, ",  () - Unknown Type - "},
      {"major 0", rec(0, 0, 0, 1, 0, ""), Wmi, "Microsoft "},
      {"unreadable", unreadable, Wmi, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ComposeOSVersionText(c.record, c.query), c.text) << c.name;
  // 55 has an edition name; 57 has none and gives an empty text.
  EXPECT_EQ(EditionName(55), "Server For SB Solutions EM");
  EXPECT_EQ(EditionName(57), "");
}

// Runs on the real system, so only the parts that hold on any version 10 machine are compared,
// built from the same property queries.
TEST(SystemInfo, ThisSystemsLine) {
  const std::string line = GetOSVersionText();
  EXPECT_EQ(GetOSMajorVersion(), 10);
  // Must stop the test here: with fewer than three characters, size() - 3 would wrap around and
  // substr would throw.
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ(line.substr(line.size() - 3), " - ");
  EXPECT_NE(line.find(" - Workstation - "), std::string::npos) << line;
  EXPECT_NE(line.find(" (" + QueryOSProperty("Version") + ")"), std::string::npos) << line;
  // rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(line.rfind(QueryOSCaption() + ", ", 0), 0u) << line;
  EXPECT_EQ(GetWmiOSText(), line);
}

// The driver manager's configuration stands for the registry's ODBC keys.
class RegistryQuestions : public ::testing::Test {
 protected:
  TestHome env;
  void SetUp() override {
    env.Start();
    const std::string dir = (env.root / "odbc").string();
    std::filesystem::create_directories(dir);
    // The order of the sections matters: the tests enumerate by index, MDBTools as 0 and SQLite3
    // as 1.
    WriteText(dir + "/odbcinst.ini", "[MDBTools]\nDriver=/usr/lib/libmdbodbc.so\n\n[SQLite3]\nDriver=/usr/lib/x.so\n");
    WriteText(dir + "/odbc.ini", "[HRD My Logbook]\nDriver=MDBTools\nUID=admin\nPWD=s3cret\n\n[Long]\nDriver=" +
                                     std::string(127, 'd') + "\n");
    WriteText(dir + "/user.ini", "[TRCK_DL1ABC]\nDriver=SQLite3\n");
    // ODBCSYSINI names the folder of the system files and ODBCINSTINI a file in it, while ODBCINI
    // is the full path of the user's file. So odbc.ini answers for HKEY_LocalMachine and user.ini
    // for HKEY_CurrentUser.
    setenv("ODBCSYSINI", dir.c_str(), 1);
    setenv("ODBCINSTINI", "odbcinst.ini", 1);
    setenv("ODBCINI", (dir + "/user.ini").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ODBCSYSINI");
    unsetenv("ODBCINSTINI");
    unsetenv("ODBCINI");
    env.Stop();
  }
};

TEST_F(RegistryQuestions, DriversAndDataSources) {
  const std::string drivers = "SOFTWARE\\ODBC\\ODBCINST.INI\\ODBC Drivers";
  EXPECT_EQ(RegistryEnumerate(HKEY_LocalMachine, drivers, 0, ""), "MDBTools");
  // A backslash before or after the key path makes no difference.
  EXPECT_EQ(RegistryEnumerate(HKEY_LocalMachine, "\\" + drivers + "\\", 1, ""), "SQLite3");
  EXPECT_EQ(RegistryErrorNumber, 0);
  EXPECT_EQ(RegistryEnumerate(HKEY_LocalMachine, drivers, 2, ""), "");
  // Two drivers are listed, so index 2 is past the end: 259 is Windows' "no more items", which
  // ends an enumeration.
  EXPECT_EQ(RegistryErrorNumber, 259);

  const std::string sources = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";
  EXPECT_EQ(RegistryEnumerate(HKEY_LocalMachine, sources, 0, ""), "HRD My Logbook");
  EXPECT_EQ(RegistryEnumerate(HKEY_CurrentUser, sources, 0, ""), "TRCK_DL1ABC");
  EXPECT_EQ(RegistryEnumerate(HKEY_CurrentUser, sources, 1, ""), "");
  const std::string hrd = "SOFTWARE\\ODBC\\ODBC.INI\\HRD My Logbook";
  EXPECT_EQ(RegistryReadValue(HKEY_LocalMachine, hrd, "Driver", ""), "MDBTools");
  EXPECT_EQ(RegistryReadValue(HKEY_LocalMachine, hrd, "UID", ""), "admin");
  EXPECT_EQ(RegistryReadValue(HKEY_LocalMachine, hrd, "PWD", ""), "s3cret");
  EXPECT_EQ(RegistryKeyExists(HKEY_LocalMachine, hrd, ""), 1);
  // The user's source has no login; a source is read under the root that lists it.
  EXPECT_EQ(RegistryReadValue(HKEY_CurrentUser, "SOFTWARE\\ODBC\\ODBC.INI\\TRCK_DL1ABC", "UID", ""), "");
  EXPECT_EQ(RegistryErrorNumber, 2);
  EXPECT_EQ(RegistryKeyExists(HKEY_CurrentUser, hrd, ""), 0);
  // A text of 127 characters does not fit the value buffer.
  EXPECT_EQ(RegistryReadValue(HKEY_LocalMachine, "SOFTWARE\\ODBC\\ODBC.INI\\Long", "Driver", ""), "");
  EXPECT_EQ(RegistryErrorNumber, 234);
  EXPECT_EQ(RegistryErrorMessage, "More data is available.");
}

TEST_F(RegistryQuestions, KeysThatDoNotExist) {
  EXPECT_EQ(RegistryReadValue(HKEY_LocalMachine, "SOFTWARE\\Nothing", "x", ""), "");
  EXPECT_EQ(RegistryErrorNumber, 2);
  EXPECT_EQ(RegistryErrorMessage, "The system cannot find the file specified.");
  EXPECT_EQ(RegistryKeyExists(HKEY_LocalMachine, "SOFTWARE\\Nothing", ""), 0);
  EXPECT_EQ(RegistryEnumerate(HKEY_LocalMachine, "SOFTWARE\\Nothing", 0, ""), "");
  // The key exists on this computer; the last argument names another one, which cannot be reached,
  // hence error 53.
  EXPECT_EQ(RegistryEnumerate(HKEY_LocalMachine, "SOFTWARE\\ODBC\\ODBCINST.INI\\ODBC Drivers", 0, "OTHERPC"), "");
  EXPECT_EQ(RegistryErrorNumber, 53);
  // A number without a message text is shown in hexadecimal: 536870913 is 0x20000001.
  EXPECT_EQ(RegistryErrorText(536870913), "Errorcode: 20000001");
  // The program may or may not be installed where the test runs, so only the agreement of the two
  // answers is checked.
  const bool earth = RegistryKeyExists(HKEY_CurrentUser, "Software\\Google\\Google Earth Pro", "") == 1;
  EXPECT_EQ(earth, !GoogleEarth_Program().empty());
}

}  // namespace
