#pragma once
// Raw facts about the system; how they are composed into texts is the app's.
#include <cstdint>
#include <string>

// The Windows version numbers the program compares against, fixed on this platform.
constexpr int SystemFacts_MajorVersion = 10;
constexpr int SystemFacts_MinorVersion = 0;

std::string OsPrettyName();                    // PRETTY_NAME of /etc/os-release, "" when absent
std::string OsPrettyNameFrom(const std::string& osReleaseText);
std::string KernelName();                      // uname: sysname
std::string KernelRelease();                   // uname: release
std::string MachineArchitecture();             // uname: machine, e.g. "x86_64"
std::string CpuName();                         // first "model name" of /proc/cpuinfo
std::string CpuNameFrom(const std::string& cpuinfoText);
int CpuCount();
uint64_t TotalMemoryBytes();
std::string LocaleLanguage();                  // "de" of LANG=de_DE.UTF-8; "" when unset or C/POSIX
