// Entries of the member pack: member lists, sanctions, station lists, prefix
// date windows, suffix lists, managers and small maps.
#include "catalogue/CatalogueInternal.h"

#include "foundation/CrashRecovery.h"
#include "foundation/Format.h"
#include "foundation/DataPackReader.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <algorithm>

using namespace catalogue;

namespace {

// Loads the member pack entry by entry into the shared Clubs, Dictionaries and Lists, and keeps
// the matching counters in ProgramState. ImportMemberPack drives it: each helper extracts one
// entry, parses it as JSON or XML, and moves the progress step on by one. Follow-up work such as
// sorting, open end dates and search keys comes right after the entry it belongs to. The order
// matters in places, since the manager records are prepared with the stroked clubs read before
// them.
struct ManagerRoot {
  std::vector<man> Manager;
  int64_t Version = 0;
};
TC_RECORD(ManagerRoot, TC_F(Manager) TC_F(Version))

template <class T>
void SortByCall(std::vector<T>& v) {
  std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.call < b.call; });
}

// Here last is an index, not a count, so the loop includes it; a negative last changes nothing.
// The size check keeps a counter larger than the list from reading past its end.
template <class T>
void FillEndDates(std::vector<T>& members, int64_t last, const std::string& tomorrow) {
  for (int64_t i = 0; i <= last && i < static_cast<int64_t>(members.size()); ++i)
    if (members[static_cast<size_t>(i)].enddate.empty()) members[static_cast<size_t>(i)].enddate = tomorrow;
}

// The member text: "[init]_importmembers" filled with the club label.
std::string MemberText(const std::string& label) {
  // Without the language text the result is empty, and ImportMemberList then leaves the progress
  // text as it is.
  auto it = Dictionaries->LangTexts.find("[init]_importmembers");
  if (it == Dictionaries->LangTexts.end()) return {};
  return sprintf_Format(it->second, label);
}

// A member-list entry: text only when the formatted text is not empty.
template <class T>
void ImportMemberList(zBinReader* pack, int win, const char* name, std::vector<T>& target, const char* label,
                      int64_t& step) {
  std::string text = MemberText(label);
  if (!text.empty()) ShowProgressText(win, text);
  // An entry that cannot be extracted leaves the target untouched, yet the step below still
  // advances, so the progress of later entries does not shift.
  if (auto block = ExtractEntry(pack, name)) PackJson_Read(*block, target);
  SetProgress(win, step++);
  PollEvents();
}

// An entry whose text is shown only once it parsed.
template <class T>
bool ImportShownAfterParse(zBinReader* pack, int win, const char* name, T& target, const std::string& text,
                           int64_t& step) {
  // The result tells the caller whether the target holds fresh data; counters and derived fields
  // are updated just in that case.
  bool parsed = false;
  if (auto block = ExtractEntry(pack, name)) {
    parsed = PackJson_Read(*block, target);
    if (parsed && !text.empty()) ShowProgressText(win, text);
  }
  SetProgress(win, step++);
  PollEvents();
  return parsed;
}

template <class T>
void ImportPlain(zBinReader* pack, int win, const char* name, T& target, const char* text, int64_t& step) {
  // The import gets the current step and the caller's counter moves on by one, as in the other
  // helpers.
  ImportJsonEntry(pack, win, name, target, text, step++);
}

// Val: the leading decimal integer of a text, 0 when there is none.
int64_t LeadingNumber(const std::string& s) {
  // Blanks and one sign may come before the digits, and reading stops at the first other
  // character: " -20x" gives -20, "x20" gives 0.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Stops while v * 10 + 9 still fits into 64 bits, so a very long number is cut off after its
    // leading digits instead of overflowing.
    if (v > (INT64_MAX - 9) / 10) break;
    v = v * 10 + (s[i] - '0');
  }
  return neg ? -v : v;
}

// An XML list entry: parse, progress text, error box, then the records.
XmlList ReadXmlEntry(zBinReader* pack, int win, const char* name, const std::optional<std::string>& text) {
  auto block = ExtractEntry(pack, name);
  // A missing entry is parsed as empty text, so the callers get a list to walk in either case.
  XmlList doc = ParseXmlList(block ? std::string_view(*block) : std::string_view());
  // No value keeps the progress text that is showing, while an empty string is still passed on and
  // replaces it.
  if (text) ShowProgressText(win, *text);
  ShowXmlError(doc);
  return doc;
}

void ImportCzechMembers(zBinReader* pack, int win, int64_t& step) {
  // Marks this import for crash recovery; the last line of the function sets the code back to that
  // of the data pack, so a new early return would have to restore it too.
  CrashRecoveryCode.store(CrashRecovery_CzechMembers);
  XmlList doc = ReadXmlEntry(pack, win, "CZKRV.xml", MemberText("CZKRV"));
  auto& list = Clubs->MembersCzKrv;
  // Sized by the children of any kind, while only elements fill rows. With five children of which
  // two are elements, rows 0 and 1 are filled and three stay blank until the sort, which puts
  // blank calls first. czkrvAnz covers the blank rows as well.
  list.assign(doc.children.size(), cdg{});
  ProgramState->czkrvAnz = LastIndex(doc.children);
  size_t index = 0;
  for (const XmlChild& child : doc.children) {
    if (child.element) {
      cdg& m = list[index++];
      m.nr = child.Attribute("nr");
      m.call = TrimSpaces(child.Attribute("call"));
      m.temp = "0";
      m.dxcc = TrimSpaces(child.Attribute("area"));
    }
    PollEvents();
  }
  SortByCall(list);
  SetProgress(win, step++);
  CrashRecoveryCode.store(CrashRecovery_DataPack);
}

void ImportOnStations(zBinReader* pack, int win, int64_t& step) {
  XmlList doc = ReadXmlEntry(pack, win, "bepa.xml", "importing ON stations...");
  auto& list = Clubs->OnStations;
  ProgramState->ONAnz = static_cast<int64_t>(doc.children.size());
  // This list counts from 1: row 0 stays blank and the first element goes to row 1. The extra row
  // makes ONAnz both the number of children and the last valid index.
  list.assign(doc.children.size() + 1, OnStation{});
  size_t index = 0;
  for (const XmlChild& child : doc.children) {
    if (child.element) {
      OnStation& s = list[++index];
      s.call = child.Attribute("call");
      s.area = child.Attribute("area");
    }
    PollEvents();
  }
  SetProgress(win, step++);
}

void ImportStationWindows(zBinReader* pack, int win, int64_t& step) {
  XmlList doc = ReadXmlEntry(pack, win, "krvruses.xml", std::nullopt);
  auto& list = Clubs->KrvRuStations;
  list.assign(doc.children.size(), StationWindow{});
  // Each window keeps the position of its child, so a child that is not an element leaves a blank
  // row there. The list is not sorted afterwards.
  for (size_t i = 0; i < doc.children.size(); ++i) {
    const XmlChild& child = doc.children[i];
    if (!child.element) continue;
    list[i].call = child.Attribute("call");
    list[i].from = LeadingNumber(child.Attribute("from"));
    list[i].to = LeadingNumber(child.Attribute("to"));
  }
  SetProgress(win, step++);
}

void ImportPyStations(zBinReader* pack, int win, int64_t& step) {
  XmlList doc = ReadXmlEntry(pack, win, "py.xml", "importing PY SES...");
  auto& list = Clubs->PySesStations;
  list.assign(doc.children.size(), cdg{});
  // Elements are packed to the front, and rows left over stay blank. The call is stored as given,
  // without the trimming done for the Czech list.
  size_t index = 0;
  for (const XmlChild& child : doc.children) {
    if (child.element) {
      cdg& m = list[index++];
      m.nr = child.Attribute("nr");
      m.call = child.Attribute("call");
      m.temp = child.Attribute("temp");
    }
    PollEvents();
  }
  SortByCall(list);
  SetProgress(win, step++);
}

}  // namespace

void ImportMemberPack(zBinReader* pack, int win) {
  AppDictionaries& d = *Dictionaries;
  ClubData& c = *Clubs;
  _program_& s = *ProgramState;
  // Taken once, so that open end dates filled during this import agree even if midnight passes
  // meanwhile.
  const std::string tomorrow = TomorrowDate();
  // Each import below uses up one step, so adding, removing or moving an entry changes the
  // progress values of those after it.
  int64_t step = 24;

  ImportPlain(pack, win, "suffix.json", d.SuffixWords, "", step);
  ImportPlain(pack, win, "suffix_bad.json", d.BadSuffixWords, "", step);

  ImportMemberList(pack, win, "30MDG.json", c.Members30Mdg, "30MDG", step);
  s.mdg30Anz = LastIndex(c.Members30Mdg);
  ImportMemberList(pack, win, "CDG.json", c.MembersCdg, "CDG", step);
  s.cdgAnz = LastIndex(c.MembersCdg);
  // Sorting changes the order but not the size, so the counter set above stays right for filling
  // the end dates.
  SortByCall(c.MembersCdg);
  FillEndDates(c.MembersCdg, s.cdgAnz, tomorrow);

  ImportCzechMembers(pack, win, step);

  // Counter and derived fields are touched only after a successful parse. The temp key joins both
  // parts with a bar: krv "1" and call "DL1ABC" give "1|DL1ABC".
  if (ImportShownAfterParse(pack, win, "Award.json", c.MembersKrv, MemberText("KRV"), step)) {
    s.krvAnz = LastIndex(c.MembersKrv);
    for (Member& m : c.MembersKrv) {
      if (m.enddate.empty()) m.enddate = tomorrow;
      if (m.yl.empty()) m.yl = "0";
      m.temp = m.krv + "|" + m.call;
    }
  }
  if (ImportShownAfterParse(pack, win, "membersp.json", c.MembersKrvP, "importing portable KRV members...", step)) {
    s.krvAnzP = LastIndex(c.MembersKrvP);
    for (MemberP& m : c.MembersKrvP) {
      if (m.enddate.empty()) m.enddate = tomorrow;
      m.temp = m.krv + "|" + m.call;
    }
  }

  // One row ties a pack entry to its list, label and counter. The pointers lead into the shared
  // Clubs and ProgramState, so the loop writes straight to them.
  struct ClubList {
    const char* entry;
    std::vector<cdg>* list;
    const char* label;
    int64_t* counter;
    bool endDates;
  };
  const ClubList clubLists[] = {
      {"NDG.json", &c.MembersNdg, "NDG", &s.ndgAnz, true},
      {"FT4DMC.json", &c.MembersFt4dmc, "FT4DMC", &s.ft4dmcAnz, true},
      {"FT8DMC.json", &c.MembersFt8dmc, "FT8DMC", &s.ft8dmcAnz, true},
      {"ERC.json", &c.MembersErc, "ERC", &s.ercAnz, false},  // ERC end dates stay as given
      {"BCS.json", &c.MembersBcs, "BCS", &s.bcsAnz, true},
      {"AGB.json", &c.MembersAgb, "AGB", &s.agbAnz, true},
      {"YB6DXC.json", &c.MembersYb6dxc, "VA6_DAD/AR", &s.yb6dxcAnz, true},
  };
  for (const ClubList& l : clubLists) {
    ImportMemberList(pack, win, l.entry, *l.list, l.label, step);
    *l.counter = LastIndex(*l.list);
    // Needs the counter set just before, because FillEndDates stops at that index.
    if (l.endDates) FillEndDates(*l.list, *l.counter, tomorrow);
  }

  ImportPlain(pack, win, "Sanctions_new.json", Lists->Sanctions, "", step);
  ImportOnStations(pack, win, step);

  ImportPlain(pack, win, "dxccs.json", d.DxccPrefixes, "", step);
  // A count of prefixes, unlike the counters above that come from LastIndex.
  s.dxccs = static_cast<int64_t>(d.DxccPrefixes.size());
  // Only the last window of a prefix is closed with tomorrow's date; an empty To in an earlier
  // window stays empty, and prefixes without windows are passed over.
  for (auto& [prefix, windows] : d.DxccPrefixes)
    if (!windows.sStr.empty() && windows.sStr.back().To.empty()) windows.sStr.back().To = tomorrow;

  // Emptied first so that donators of an earlier import cannot remain beside or instead of the new
  // ones.
  Lists->Donators.clear();
  ImportPlain(pack, win, "donator.json", Lists->Donators, "", step);

  ImportStationWindows(pack, win, step);
  ImportPyStations(pack, win, step);

  ImportPlain(pack, win, "kz.json", c.KzStations, "importing UN stations...", step);
  SortByCall(c.KzStations);
  // Has to come before manager.json, since PrepareManagers reads the stroked clubs when it builds
  // the labels.
  ImportPlain(pack, win, "club_stroked.json", Lists->StrokedClubs, "", step);

  ManagerRoot managers;
  if (ImportShownAfterParse(pack, win, "manager.json", managers, "importing managers...", step)) {
    // Moves just the record list out of the root; Version is a separate member and can still be
    // read on the next line.
    c.Managers = std::move(managers.Manager);
    s.manVer = std::to_string(managers.Version);
    PrepareManagers(c.Managers, Lists->StrokedClubs);
    // Taken after PrepareManagers, which appends a record for each further club of a manager.
    s.man = LastIndex(c.Managers);
  }

  ImportPlain(pack, win, "badnews.json", Lists->BadNews, "importing Bad News...", step);
  ImportPlain(pack, win, "ETPAAct.json", c.EtpaStations, "importing ETPA Activations...", step);
  ImportPlain(pack, win, "FakeCalls.json", d.FakeCalls, "", step);
  ImportPlain(pack, win, "SES.json", d.SesDates, "", step);
  ImportPlain(pack, win, "downclubs.json", d.DownClubs, "", step);
  ImportPlain(pack, win, "modesDMC.json", d.DmcModes, "", step);
  ImportPlain(pack, win, "mapping30MDG.json", d.Mapping30Mdg, "", step);
  ShowProgressText(win, "");
}
