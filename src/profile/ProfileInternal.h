#pragma once
// Helpers shared by the files of the profile subsystem.
#include "core/Structures.h"

#include <string>

// A membership number that ends in "L".
inline bool EndsWithL(const std::string& nr) { return !nr.empty() && nr.back() == 'L'; }
// Image number registered under name ("CheckGrey"), 0 when unknown.
int64_t ImageNumberOf(const std::string& name);
// The profile file of call does not parse: it is kept as "<name>.bad" so that
// no save replaces it, and the user is told.
void SetAsideBrokenProfile(const std::string& call);

// Profile window: refills the call-sign list from the profile files (a stray
// ".json" is deleted on the way); returns the number of entries.
int FillCallSignList();
// Enabling that follows the use-proxy, authentication and portable boxes.
void ProfileWindow_FollowUseProxy();
void ProfileWindow_FollowProxyAuth();
void ProfileWindow_FollowPortable();
