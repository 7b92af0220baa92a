#pragma once
// The operating-system line of the bug report, the About mail and the award
// applications, and the Windows major version the program compares against.
// The composition is a pure function of a version record; on Linux the
// version is the fixed one of SystemFacts and the properties of the system
// (caption, architecture, version) come from os-release and uname.
#include <cstdint>
#include <string>

// The facts of the platform's extended version record and system information.
struct OsVersionRecord {
  bool available = true;          // the version could be read
  uint32_t major = 0, minor = 0, build = 0, platformId = 2;
  std::string servicePack;        // service-pack text
  uint32_t suiteMask = 0;
  uint32_t productType = 1;       // 1 workstation, 2 domain controller, 3 server
  uint32_t architecture = 9;      // 9 x64, 0 x86
  bool productInfoAvailable = true;
  uint32_t productInfo = 0;       // product type of the edition
  bool serverR2 = false;          // the system's Server 2003 R2 flag
};

// One property of the operating system ("Caption", "OSArchitecture",
// "Version", "ProductType", "CSDVersion"): the trimmed value, "" when unknown.
using OsPropertyQuery = std::string (*)(const std::string& name);

std::string ComposeOSVersionText(const OsVersionRecord& record, OsPropertyQuery query);
std::string ComposeWmiOSText(OsPropertyQuery query);
// Edition text of a product type ("" for unlisted types).
std::string EditionName(uint32_t productType);

std::string GetOSVersionText();
int GetOSMajorVersion();
std::string GetWmiOSText();
std::string QueryOSCaption();
std::string QueryOSProperty(const std::string& name);
