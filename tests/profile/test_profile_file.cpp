/*
 * Drives the profile file functions from both sides. Some tests send a record through
 * WriteUserProfileFile, look at the stored file as raw text or parsed JSON, and read it back with
 * ReadUserProfileFile. Others plant hand-written files to pin down how the reader treats clear
 * passwords, wrong types, broken JSON and misleading call signs. The rest cover what
 * ListProfileFiles reports and which names DeleteDataFile refuses. Sealed passwords depend on the
 * key file in use, so a record is readable in full only under the key that sealed it.
 */
#include "ProfileTestEnv.h"

#include <sys/stat.h>

namespace {

// A record with every field away from its default.
_userdata_ FullRecord() {
  _userdata_ u;
  u.RazE = "Q1ABC/P";
  u.RazE30MDG = "Q1ABC";
  // Deliberately not the file-name form of the call. The round trip expects "Q1ABC_P" in the file,
  // so a writer that merely copied this value would fail.
  u.ZizIreri = "stale";
  u.FullName = "Ada Émile Ünal";
  u.Name30MDG = "Ada";
  u.PreCS30MDG = "Q9X";
  u.AutoExclude = 0;
  u.Cont = "EU";
  u.KRVNr = "101L";
  u.CDGNr = "202";
  u.NDGNr = "303";
  u.Nr30MDG = "404";
  u.FT4DMCNr = "505";
  u.FT8DMCNr = "606";
  u.ERCNr = "707";
  u.AGBNr = "808";
  u.BCSNr = "909";
  u.YB6DXCNr = "111";
  // Each array changes from club to club, so a shifted index shows up in the comparison. Club 3,
  // for example, gets SWL 1, checked 0, newAwards "9" and imgNewAwards 103.
  for (int i = 0; i < ClubCount; ++i) {
    u.SWL[i] = i % 2;
    u.checked[i] = (i + 1) % 2;
    u.newAwards[i] = std::to_string(i * 3);
    u.imgNewAwards[i] = 100 + i;
  }
  u.DownloadID = "abc123";
  u.Email = "ada@example.org";
  u.Grid = "JO31";
  u.UseProxy = 1;
  u.ProxyType = 2;
  u.ProxyServer = "proxy.local";
  u.ProxyPort = "8080";
  u.ProxyAuth = 1;
  u.ProxyUser = "pu";
  u.ProxyPass = "pr0xy \"pass\" ü";
  u.PrevCS = "Q2OLD";
  u.PrefDB = "/home/ada/log.adi";
  u.logprogram = "HRD";
  u.logprogramid = 9;
  u.Server = "127.0.0.1";
  u.ServerPort = 3307;
  u.UID = "dbuser";
  u.PWD = "db-secret";
  u.Database = "logs";
  u.Table = "TABLE_HRD_CONTACTS_V01|3";
  u.AppServer = "app.example.org";
  u.Language = "Deutsch";
  u.LanguageID = "de";
  u.Portable = 1;
  u.PortablePath = "/media/stick/";
  u.krvcdg = 3;
  u.unAwd = "KRV|DXCC|100";
  u.AwdsCount = 7;
  u.BadNews = 1;
  u.Zoomfaktor = 2;
  u.Awards["KRV"].Award["DXCC"].Class["100"] = {20, "20240101", 3};
  u.Awards["KRV"].Award["EMPTY"];  // an award without class entries
  u.Status["0"].ex["DXCC"] = {600, 1, 12};
  u.Error["Error Log CQ"] = {420, 1, 3};
  return u;
}

// Lets two whole records be compared in one EXPECT_EQ. Only what the JSON conversion writes out
// takes part, so a field missing there would go unnoticed.
nlohmann::ordered_json AsJson(const _userdata_& u) { return nlohmann::ordered_json(u); }

}  // namespace

TEST_F(ProfileTest, RoundTripKeepsEveryFieldAndSealsPasswords) {
  _userdata_ u = FullRecord();
  ASSERT_EQ(WriteUserProfileFile(u), 1);
  // A slash cannot be part of a file name, so the call Q1ABC/P is stored with an underscore.
  ASSERT_TRUE(Exists("Q1ABC_P.json"));

  const std::string text = ReadText("Q1ABC_P.json");
  // Searching the raw text also catches a clear password that ends up in some other member.
  // "pr0xy" is the part before the quotes, which JSON escaping would leave unchanged.
  EXPECT_EQ(text.find("db-secret"), std::string::npos);
  EXPECT_EQ(text.find("pr0xy"), std::string::npos);
  auto doc = ReadJson("Q1ABC_P.json");
  EXPECT_TRUE(IsProtectedSecret(doc["PWD"].get<std::string>()));
  EXPECT_TRUE(IsProtectedSecret(doc["ProxyPass"].get<std::string>()));
  EXPECT_EQ(doc["ZizIreri"], "Q1ABC_P");
  EXPECT_EQ(doc.begin().key(), "RazE");  // written in field order

  _userdata_ back;
  ASSERT_EQ(ReadUserProfileFile("Q1ABC/P", back), 1);
  // ZizIreri is the one field allowed to differ from the input, because the writer derives it from
  // the call.
  _userdata_ expected = u;
  expected.ZizIreri = "Q1ABC_P";
  EXPECT_EQ(AsJson(back), AsJson(expected));
  EXPECT_EQ(back.PWD, "db-secret");
  EXPECT_EQ(back.ProxyPass, "pr0xy \"pass\" ü");

  // The key lives in a file only the user can read.
  struct stat st {};
  ASSERT_EQ(stat(Protect_KeyFile().c_str(), &st), 0);
  // The mask drops the file-type bits of st_mode; 0600 is read and write for the owner and nothing
  // for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The same clear text seals differently each time.
  std::string a, b;
  ASSERT_TRUE(ProtectSecret("x", a));
  ASSERT_TRUE(ProtectSecret("x", b));
  // Sealed values therefore cannot be compared to find out whether two passwords are equal; unseal
  // them first.
  EXPECT_NE(a, b);
}

TEST_F(ProfileTest, OldFileIsReadWithClearPasswordsAndRewrittenSealed) {
  // A file of an older version: clear PWD, no Error, missing newer club
  // numbers, a short SWL, a member that no longer exists, a wrong type.
  WriteText("Q2OLD.json",
            R"({"RazE":"Q2OLD","ZizIreri":"Q2OLD","FullName":"Old","KRVNr":"12","DMCNr":"9",)"
            R"("SWL":[1,0,1,0,0,0,0],"ServerPort":"3306","PWD":"plain-old","ProxyPass":"",)"
            R"("Awards":{"KRV":{"Award":{"DXCC":{"Class":{"100":{"status":30,"datum":"20200101","pos":1}}}}}}})");
  _userdata_ u;
  ASSERT_EQ(ReadUserProfileFile("Q2OLD", u), 1);
  EXPECT_EQ(u.PWD, "plain-old");
  EXPECT_EQ(u.KRVNr, "12");
  EXPECT_EQ(u.BCSNr, "");
  EXPECT_TRUE(u.Error.empty());
  EXPECT_EQ(u.SWL[0], 1);
  EXPECT_EQ(u.SWL[2], 1);
  // The planted array has seven entries, so index 9 lies beyond its end and must read as 0.
  EXPECT_EQ(u.SWL[9], 0);
  EXPECT_EQ(u.ServerPort, 0);     // wrong type: cleared, not guessed
  EXPECT_EQ(u.logprogramid, 0);   // missing member: cleared, not the default
  EXPECT_EQ(u.Awards["KRV"].Award["DXCC"].Class["100"].status, 30);

  // One save is enough to turn the clear password into a sealed one, and the second read proves
  // that it survived the change.
  ASSERT_EQ(WriteUserProfileFile(u), 1);
  EXPECT_EQ(ReadText("Q2OLD.json").find("plain-old"), std::string::npos);
  _userdata_ again;
  ASSERT_EQ(ReadUserProfileFile("Q2OLD", again), 1);
  EXPECT_EQ(again.PWD, "plain-old");
}

TEST_F(ProfileTest, BadFilesLeaveTheRecordAndOtherProfilesAlone) {
  WriteText("Q3GOOD.json", R"({"RazE":"Q3GOOD","FullName":"Good"})");
  const std::string good = ReadText("Q3GOOD.json");
  struct Case {
    const char* name;
    const char* text;
    ProfileReadResult result;
  };
  const Case cases[] = {
      {"not JSON", "this is no profile", ProfileRead_Broken},
      {"truncated", R"({"RazE":"Q4BAD","FullName":"Tr)", ProfileRead_Broken},
      {"root array", R"([{"RazE":"Q4BAD"}])", ProfileRead_Broken},
      {"empty", "", ProfileRead_Broken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText("Q4BAD.json", c.text);
    _userdata_ u;
    // Marks the record so that a partial fill is noticed. The truncated case already contains the
    // start of a FullName, which must not get through.
    u.FullName = "kept";
    // Starts as Ok so that a reader that fails without setting the result is caught.
    ProfileReadResult r = ProfileRead_Ok;
    EXPECT_EQ(ReadUserProfileFile("Q4BAD", u, &r), 0);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(u.FullName, "kept");
  }
  ProfileReadResult r = ProfileRead_Ok;
  _userdata_ u;
  EXPECT_EQ(ReadUserProfileFile("Q5NONE", u, &r), 0);
  EXPECT_EQ(r, ProfileRead_Missing);
  // A slash alone is no reason for refusal, as Q1ABC/P is accepted elsewhere. A path leading out
  // of the folder must be reported as a bad call, not as a missing file.
  EXPECT_EQ(ReadUserProfileFile("../Q1ABC", u, &r), 0);
  EXPECT_EQ(r, ProfileRead_BadCall);
  EXPECT_EQ(ReadText("Q3GOOD.json"), good);
}

TEST_F(ProfileTest, StoredCallSignCannotPointOutsideTheDataFolder) {
  // Planted values: a path as call sign and as file-name form.
  WriteText("Q6ABC.json", R"({"RazE":"../../evil","ZizIreri":"../../evil","FullName":"X","AwdsCount":"7"})");
  _userdata_ u;
  ASSERT_EQ(ReadUserProfileFile("Q6ABC", u), 1);
  // The call that was asked for wins over the one in the file, because a later save takes its file
  // name from RazE.
  EXPECT_EQ(u.RazE, "Q6ABC");
  EXPECT_EQ(u.ZizIreri, "Q6ABC");
  // The file holds the string "7"; a wrong type gives 0 and is not converted.
  EXPECT_EQ(u.AwdsCount, 0);
  // Another profile's call in the file does not redirect saves to that profile.
  WriteText("Q7ABC.json", R"({"RazE":"Q3GOOD","ZizIreri":"Q3GOOD"})");
  ASSERT_EQ(ReadUserProfileFile("Q7ABC", u), 1);
  EXPECT_EQ(u.RazE, "Q7ABC");

  _userdata_ bad;
  bad.RazE = "../escape";
  EXPECT_EQ(WriteUserProfileFile(bad), 0);
  bad.RazE = "";
  EXPECT_EQ(WriteUserProfileFile(bad), 0);
  // An empty call would otherwise produce a file name consisting of the extension alone.
  EXPECT_FALSE(Exists(".json"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/escape.json"));
}

TEST_F(ProfileTest, SealedValueUnderALostKeyReadsAsEmpty) {
  _userdata_ u = FullRecord();
  ASSERT_EQ(WriteUserProfileFile(u), 1);
  // Changing the key file after the save leaves a sealed password that the new key cannot open.
  // The read must still succeed and lose only the password.
  Protect_SetKeyFile(root_ + "/config/other.key");
  _userdata_ back;
  ASSERT_EQ(ReadUserProfileFile("Q1ABC/P", back), 1);
  EXPECT_EQ(back.PWD, "");
  EXPECT_EQ(back.FullName, u.FullName);
  // Filled beforehand to prove that a failed unseal empties the output instead of leaving the old
  // content.
  std::string out = "x";
  EXPECT_FALSE(UnprotectSecret(std::string(kProtectedMarker) + "@@@@", out));
  EXPECT_EQ(out, "");
}

TEST_F(ProfileTest, ProfileListSkipsSettingsFilesLinksAndMarksStrayFile) {
  WriteText("Q1ABC_P.json", "{}");
  WriteText("Trophycheck.json", "{}");
  // Settings files are recognised regardless of case and also with a suffix after the name.
  WriteText("tROPHYcheck-dev.json", "{}");
  WriteText(".json", "{}");
  WriteText("notes.txt", "x");
  // A directory and a symbolic link with the right extension show that the name alone does not
  // make a profile.
  std::filesystem::create_directory(DataDir() + "dir.json");
  std::filesystem::create_symlink("/etc/hostname", DataDir() + "LINK.json");
  // The settings file of this very program (a test build runs under its own name).
  std::ofstream(Paths->SettingsFile) << "{}";

  std::vector<std::string> names;
  bool stray = false;
  for (const auto& e : ListProfileFiles(DataDir())) {
    // The file named just ".json" is reported through this flag, not as a profile, so the caller
    // can treat it separately.
    if (e.stray)
      stray = true;
    else
      names.push_back(e.name);
  }
  EXPECT_TRUE(stray);
  EXPECT_EQ(names, std::vector<std::string>{"Q1ABC_P.json"});
  EXPECT_EQ(FileNameToCall("Q1ABC_P.json"), "Q1ABC/P");
  EXPECT_FALSE(DeleteDataFile(DataDir(), "../x"));
  EXPECT_FALSE(DeleteDataFile(DataDir(), ".."));
}

TEST_F(ProfileTest, MisshapenAwardMapsAreReadAsFarAsTheyGo) {
  // Awards without class entries, classes of the wrong type, a map that is an array.
  WriteText("Q8ABC.json",
            R"({"RazE":"Q8ABC","Awards":{"KRV":{"Award":{"NOCLASS":{},"BADCLASS":{"Class":"x"},)"
            R"("OK":{"Class":{"1":{"status":"20","datum":5,"pos":2}}}}},"CDG":[]},"Status":{"0":{"ex":[]}},"Error":7})");
  _userdata_ u;
  ASSERT_EQ(ReadUserProfileFile("Q8ABC", u), 1);
  auto& krv = u.Awards["KRV"].Award;
  EXPECT_TRUE(krv["NOCLASS"].Class.empty());
  EXPECT_TRUE(krv["BADCLASS"].Class.empty());
  // status is the string "20" and reads as 0, while pos beside it is kept: a wrong type costs only
  // its own field.
  EXPECT_EQ(krv["OK"].Class["1"].status, 0);
  EXPECT_EQ(krv["OK"].Class["1"].pos, 2);
  EXPECT_TRUE(u.Awards["CDG"].Award.empty());
  EXPECT_TRUE(u.Error.empty());
  ASSERT_EQ(WriteUserProfileFile(u), 1);
  auto doc = ReadJson("Q8ABC.json");
  // The planted NOCLASS had no Class member at all. Saving writes an empty object there, not null.
  EXPECT_TRUE(doc["Awards"]["KRV"]["Award"]["NOCLASS"]["Class"].is_object());
}
