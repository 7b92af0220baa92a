// Save buttons of the result area: the result text of the shown award (the
// edited records of the MMPA item) into a file the user picks. The file is
// written through a temporary file and a rename, and a failure says so.
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Requesters.h"
#include "ui/AwardActions.h"

#include <cstring>

namespace {

enum SavedText { Saved_Report, Saved_Editor };
enum NameForm { Name_Mmpa, Name_Error, Name_Upload, Name_Award };

// One rule of a button: first match wins (club -1: any club; award -1: any award).
struct SaveRule {
  int club;
  int award, award2;  // the award index, or one of two
  NameForm name;
  SavedText text;
};
constexpr int kMmpaAward = 10;
constexpr SaveRule kListRules[] = {
    {Club_KRV, kMmpaAward, kMmpaAward, Name_Mmpa, Saved_Editor},
    {-1, 2, 2, Name_Error, Saved_Report},
    {-1, -1, -1, Name_Award, Saved_Report},
};
constexpr SaveRule kResultRules[] = {
    {-1, 2, 2, Name_Error, Saved_Report},
    {Club_KRV, 124, 131, Name_Upload, Saved_Report},
    {-1, -1, -1, Name_Award, Saved_Report},
};

bool Matches(const SaveRule& r, int64_t club, int64_t award) {
  return (r.club < 0 || r.club == club) && (r.award < 0 || award == r.award || award == r.award2);
}

std::string ProposedName(NameForm form, const std::string& clubCode, const std::string& awardCode) {
  const std::string call = ReplaceAll(UserData->RazE, "/", "_");
  const std::string stamp = FormatDate("%yyyy%mm%dd%hh%ii%ss", DateNow());
  switch (form) {
    case Name_Mmpa: return call + "-MMPA-" + stamp + ".adi";
    case Name_Error: return call + "-Error-" + stamp + ".txt";
    case Name_Upload: return call + "-" + awardCode + "-" + stamp + ".adi";
    case Name_Award: break;
  }
  return call + "-" + clubCode + "-" + awardCode + "-" + stamp + ".txt";
}

template <size_t N>
void SaveShownResult(int button, const SaveRule (&rules)[N]) {
  const int64_t club = UserData->krvcdg;
  if (club < 0 || club > 9) return;
  const int64_t index = GetGadgetData(button);
  const panel* award = AwardPanel(*Clubs, club, index);
  const std::string code = award ? award->award : std::string();
  for (const SaveRule& rule : rules) {
    if (!Matches(rule, club, index)) continue;
    const bool adif = rule.name == Name_Mmpa || rule.name == Name_Upload;
    const std::string path = SaveFileRequester("", ProposedName(rule.name, Clubs->ClubCodes[club].code, code),
                                               adif ? "ADIF (*.adi)|*.adi" : "Text (*.txt)|*.txt");
    if (path.empty()) return;
    std::string text;
    if (rule.text == Saved_Editor)
      text = GetGadgetText(Gadget_ResultEditor);
    else if (award && award->Text.count("0"))
      text = award->Text.find("0")->second;
    AtomicFile file;
    if (!(AtomicFile_Open(file, path) && AtomicFile_Write(file, text) && AtomicFile_Commit(file))) {
      AtomicFile_Abandon(file);
      ShowMessage("Trophycheck", FileNotWrittenText(path, std::strerror(file.error)), MB_IconError, MB_Ok, 0);
    }
    return;
  }
}

}  // namespace

std::string FileNotWrittenText(const std::string& path, const std::string& why) {
  return "The file could not be written:\n" + path + "\n" + why + "\nAn existing file of that name was left as it was.";
}

void OnSaveResultList() { SaveShownResult(Gadget_SaveResultList, kListRules); }
void OnSaveResults() { SaveShownResult(Gadget_SaveResults, kResultRules); }
