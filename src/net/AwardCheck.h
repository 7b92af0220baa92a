#pragma once
// Award check of the operator's applied-for and granted awards on the servers.

// Checks every club, updates the club buttons and AwardCheckResults, saves the profile.
int CheckMyAwards();
