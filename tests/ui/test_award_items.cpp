// AddAwardItem on bars prepared by hand: the score test, the "*" marks over one
// and two levels of parents, groups with two ranges and the pump event.
#include "ResultPanelTestEnv.h"

#include "ui/AwardItems.h"

namespace {

struct AwardItemsTest : ResultPanelTest {
  // Parents of bar 120: on bars 36 and 90 (both -120); the parent of bar 36 on top bar 26; of 90 on 40.
  void Parents() {
    TabBar_AddItem(26, -1, "top", -36, 1);
    TabBar_AddItem(40, -1, "second", -90, 1);
    TabBar_AddItem(36, -1, "cat*", -120, 1);
    TabBar_AddItem(90, -1, "other", -120, 1);
  }
  // Reached and marked new, as the status refresh leaves it.
  void Fresh(int club, int k) {
    Reach(club, k, true);
    At(club, k).new_ = PanelNew_Reached;
  }
};

TEST_F(AwardItemsTest, UnreachedAwardAddsNothingButPumps) {
  Gui_SpyOnPostedEvents(true);
  EXPECT_EQ(AddAwardItem(1, 120, 10, AwardItem_Plain), 0);
  EXPECT_EQ(AddAwardItem(1, 120, 10, AwardItem_Group, 12, 130, "G"), 0);
  int pumps = 0;
  for (const SpiedEvent& e : Gui_SpiedEvents()) pumps += e.kind == Event_Pump;
  EXPECT_EQ(pumps, 2);
  EXPECT_EQ(TabBar_CountItems(120), 0);
}

TEST_F(AwardItemsTest, PlainItemStarsEveryParentOnce) {
  Parents();
  Fresh(1, 10);
  EXPECT_EQ(AddAwardItem(1, 120, 10, AwardItem_Plain), 1);
  EXPECT_EQ(Dump(), "26: top (-36, 1)\n36: cat* (-120, 1)\n40: second (-90, 1)\n90: other* (-120, 1)\n"
                    "120: 1-10! (10, 1)\n");
  EXPECT_EQ(CurrentLogSource->TabStates[1], "");
}

TEST_F(AwardItemsTest, NestedItemStarsFirstParentAndItsParent) {
  Parents();
  TabBar_SetItemText(36, 0, "cat");
  Fresh(1, 10);
  EXPECT_EQ(AddAwardItem(1, 120, 10, AwardItem_Nested), 1);
  EXPECT_EQ(Dump(), "26: top* (-36, 1)\n36: cat* (-120, 1)\n40: second (-90, 1)\n90: other (-120, 1)\n"
                    "120: 1-10! (10, 1)\n");
}

TEST_F(AwardItemsTest, NewAwardWithoutParentKeepsItsNewText) {
  Fresh(1, 10);
  EXPECT_EQ(AddAwardItem(1, 26, 10, AwardItem_Plain), 1);
  EXPECT_EQ(Dump(), "26: 1-10! (10, 1)\n");
  EXPECT_EQ(CurrentLogSource->TabStates[1], "-1;");
}

TEST_F(AwardItemsTest, GroupWithItsSecondRangeOnly) {
  Reach(1, 21);
  Fresh(1, 20);
  Reach(1, 30);  // beyond lastAward2 of the first call, no range in the second
  EXPECT_EQ(AddAwardItem(1, 36, 10, AwardItem_Group, 12, 130, "G", 20, 21), 1);
  EXPECT_EQ(AddAwardItem(1, 36, 28, AwardItem_Group, 29, 131, "H", 0, 30), 0);
  EXPECT_EQ(Dump(), "36: G* (-130, 1)\n130: 1-20! (20, 1)\n130: 1-21 (21, 1)\n");
  EXPECT_TRUE(IsGadgetHidden(130));
}

}  // namespace
