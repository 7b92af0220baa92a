#pragma once
// Award items of the result tab bars: plain award items, award items in a
// nested bar and group items that fill a sub-bar of their own; the "*" marks
// of newly worked awards and the sanction test. GUI thread only.
#include <string>

#include "core/Structures.h"

enum AwardItemMode : int {
  AwardItem_Plain = 0,   // stars the parents of its bar over one level
  AwardItem_Group = 1,   // a group of one or two award ranges, opening subBar
  AwardItem_Nested = 2,  // an award item that stars two levels of parents
};

// Adds the item of award (or, for a group, of the reached awards of
// award..lastAward and award2..lastAward2) to bar; 1 when an item was added to
// bar, 0 otherwise. Posts Event_Pump whatever happens.
int AddAwardItem(int club, int bar, int award, int mode, int lastAward = 0, int subBar = 0,
                 const std::string& name = "", int award2 = 0, int lastAward2 = 0);

// The status refresh before an item: every class key of the award, in the
// map's order, through UpdateMyAwardStatus with newAward and the award key name.
void RefreshAwardStatus(int club, int award, int newAward, const std::string& name);
// The refresh of a group: the first award with newAward 0, every further award
// of both ranges with its own index.
void RefreshGroupStatus(int club, int award, int lastAward, int award2, int lastAward2, const std::string& name);

// The record (club, award), nullptr outside the table.
panel* AwardRecord(int club, int award);
