#pragma once
// The running program's version, x.y.z: titles, reports and award requests
// show it, and the application server's version record is compared with it.
// The local stand-in server's record names it too.
inline constexpr char ProgramVersion[] = "2.7.32";
