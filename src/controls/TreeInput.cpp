// The canvas handler of every tree: hover tips, the rules page on a right
// click, certificate and request menu on the own awards' class rows,
// selection and expanding, the wheel and canvas sizes.
#include "controls/TreeControl.h"

#include "core/AwardLinks.h"
#include "core/Constants.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"
#include "core/gui/GuiUtilities.h"
#include "foundation/Format.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Gui.h"

#include <algorithm>

namespace {

const ct_entry* g_lastHover = nullptr;  // compared only, never read through

bool IsClassRow(const ct_entry* e) { return e->itemDataStr.find('|') != std::string::npos; }
bool ClubSelected() { return UserData->krvcdg >= 0 && UserData->krvcdg < ClubCount; }

void Hover(ct_main* t, int64_t mx, int64_t my) {
  ct_entry* e = t->mode == TreeMode_Statistics ? TreeViewEx_FindRow(t, t->childs, mx, my)
                                               : TreeViewEx_WalkRows(t, t->childs, mx, my);
  if (!e) {
    TreeViewEx_ShowTooltip(t, "", "", 0);
    g_lastHover = nullptr;
    return;
  }
  if (e == g_lastHover) return;
  g_lastHover = e;
  if (t->mode == TreeMode_Statistics)
    return TreeViewEx_ShowTooltip(t, e->itemDataStr, e->text, e->itemDataPtr == 0 ? 2 : 1);
  if (!IsClassRow(e))
    return TreeViewEx_ShowTooltip(t, LangText("[myawards]_tooltiptext"),
                                  sprintf_Format(LangText("[myawards]_tooltiphead"), e->itemDataStr, e->text), 0);
  if (UserData->krvcdg == Club_30MDG) return;
  const std::string status = GetField(e->itemDataStr, 3, "|");
  if (status == LangText("[myawards]_received"))
    TreeViewEx_ShowTooltip(t, " ", LangText("[myawards]_tooltiphead1"), 0);
  else if (status == LangText("[myawards]_requested"))
    TreeViewEx_ShowTooltip(t, LangText("[myawards]_tooltiptext2"), LangText("[myawards]_tooltiphead2"), 0);
  else if (status.empty())
    TreeViewEx_ShowTooltip(t, "", "", 0);
}

void OpenRules(ct_main* t, int64_t mx, int64_t my) {
  const ct_entry* e = TreeViewEx_WalkRows(t, t->childs, mx, my);
  if (!e || IsClassRow(e) || !ClubSelected()) return;
  // Read in place, never copied: a running check writes the results of these
  // records, though never their codes and rules, which are all a link needs.
  static const std::vector<panel> kNoAwards;
  static const panel kNoAward;
  const std::vector<panel>& awards = Clubs->AwardPanels.size() > static_cast<size_t>(UserData->krvcdg)
                                         ? Clubs->AwardPanels[UserData->krvcdg]
                                         : kNoAwards;
  const auto it = std::find_if(awards.begin(), awards.end(), [&](const panel& p) { return p.award == e->text; });
  const panel& award = it != awards.end() ? *it : awards.empty() ? kNoAward : awards.front();
  const std::string link = AwardRulesLink(UserData->krvcdg, award, UserData->LanguageID);
  if (!link.empty()) OpenWebAddress(link);
}

// The certificate of a received class. The profile's and the catalogue's values
// are percent-encoded, so none of them can add or change a query parameter.
std::string CertificateLink(const std::string& award, const std::string& klass) {
  const auto it = Dictionaries->Links.find("ctxLink7");
  const std::string base = it == Dictionaries->Links.end() ? std::string() : it->second;
  std::string page = "/awards.php";
  if (UserData->krvcdg != Club_KRV) {
    std::string code = Clubs->ClubCodes[UserData->krvcdg].code2;
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    page = "/award" + code + ".php";
  }
  return base + page + "?call=" + PercentEncode(UserData->RazE) + "&award=" + PercentEncode(award) +
         "&awardclass=" + PercentEncode(klass) + "&format=JPG&source=TRCK&id=" + PercentEncode(UserData->DownloadID);
}

void ClassRowClick(const ct_entry* e) {
  if (!ClubSelected() || UserData->krvcdg == Club_30MDG) return;
  const std::string award = GetField(e->itemDataStr, 1, "|"), klass = GetField(e->itemDataStr, 2, "|"),
                    status = GetField(e->itemDataStr, 3, "|");
  if (status == LangText("[myawards]_received")) {
    OpenWebAddress(CertificateLink(award, klass));
  } else if (status == LangText("[myawards]_requested") && UserData->krvcdg < Club_30MDG) {
    UserData->unAwd = award + "-" + klass + "|" + status;
    const std::string awardAndClass = award + "-" + klass;
    SetMenuItemText(PopupMenu_AwardRequest, Menu_AwardRequestNew, sprintf_Format(LangText("[menu]_ctxrequest"), awardAndClass));
    SetMenuItemText(PopupMenu_AwardRequest, Menu_AwardRequestAgain, sprintf_Format(LangText("[menu]_ctxreset"), awardAndClass));
    if (IsMenu(PopupMenu_AwardRequest)) DisplayPopupMenu(PopupMenu_AwardRequest, Window_MyAwards);
  }
}

void LeftClick(ct_main* t, int64_t mx, int64_t my) {
  ct_entry* e = TreeViewEx_WalkRows(t, t->childs, mx, my);
  if (e && IsClassRow(e)) {
    ClassRowClick(e);
  } else if (e) {
    TreeViewEx_ClearSelection(t->childs);
    e->selected = 1;
    if (!e->childs.empty() && mx < e->x + t->treeWidth) e->status = e->status == 1 ? 0 : 1;
  }
  TreeViewEx_Redraw(t, 0);
}

void Wheel(ct_main* t) {
  const int bar = int(t->vScrollId);
  const int64_t low = GetGadgetAttribute(bar, GadgetAttr_Minimum);
  const int64_t high = GetGadgetAttribute(bar, GadgetAttr_Maximum) - GetGadgetAttribute(bar, GadgetAttr_PageLength) + 1;
  int64_t position = GetGadgetState(bar) - GetGadgetAttribute(int(t->gadgetId), GadgetAttr_WheelDelta);
  position = std::max(low, std::min(position, high));
  SetGadgetState(bar, position);
  t->scrollY = position * t->lineHeight;
  TreeViewEx_Redraw(t, 0);
}

}  // namespace

void TreeViewEx_OnCanvasEvent() {
  TreeFaultScope fault;
  const int gadget = EventGadget();
  ct_main* t = nullptr;
  for (const auto& tree : ProgramState->TVE_trees)
    if (tree && tree->gadgetId == gadget) t = tree.get();
  if (!t) return;
  const int64_t mx = GetGadgetAttribute(gadget, GadgetAttr_MouseX), my = GetGadgetAttribute(gadget, GadgetAttr_MouseY);
  switch (EventType()) {
    case EventType_MouseMove: return Hover(t, mx, my);
    case EventType_RightButtonUp: return OpenRules(t, mx, my);
    case EventType_LeftClick: return LeftClick(t, mx, my);
    case EventType_MouseWheel: return Wheel(t);
    case EventType_Resize:
      t->width = CanvasWidth(gadget) + t->scbW;
      t->height = CanvasHeight(gadget);
      return TreeViewEx_Redraw(t, 0);
    default: return;
  }
}
