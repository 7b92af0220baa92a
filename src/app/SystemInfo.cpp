// System information: the operating-system line.
#include "app/SystemInfo.h"

#include "platform/SystemFacts.h"
#include "core/Utilities.h"

namespace {

// Composes one line of text describing the operating system, along two routes. GetOSVersionText
// fills a version record and hands it to ComposeOSVersionText, which builds the line from fixed
// name tables for major versions up to 6 and passes newer ones to ComposeWmiOSText. That function,
// also reached directly through GetWmiOSText, asks a property callback for each piece, here
// QueryOSProperty. Both composers take their facts as arguments, so they can run on made-up
// records and callbacks. Nothing here keeps state between calls.
struct EditionRow {
  uint32_t type;
  const char* text;
};
// Searched by type, not indexed: the numbers have gaps, so type 59 sits at index 57. Row order
// does not matter, but a type must appear once, since the first match wins.
const EditionRow kEditions[] = {
    {0, "An unknown product"}, {1, "Ultimate"}, {2, "Home Basic"}, {3, "Home Premium"}, {4, "Enterprise"},
    {5, "Home Basic N"}, {6, "Business"}, {7, "Server Standard"}, {8, "Server Datacenter (full installation)"},
    {9, "Windows Small Business Server"}, {10, "Server Enterprise (full installation)"}, {11, "Starter"},
    {12, "Server Datacenter (core installation)"}, {13, "Server Standard (core installation)"},
    {14, "Server Enterprise (core installation)"}, {15, "Server Enterprise for Itanium-based Systems"},
    {16, "Business N"}, {17, "Web Server (full installation)"}, {18, "HPC Edition"},
    {19, "Windows Storage Server 2008 R2 Essentials"}, {20, "Storage Server Express"},
    {21, "Storage Server Standard"}, {22, "Storage Server Workgroup"}, {23, "Storage Server Enterprise"},
    {24, "Windows Server 2008 for Windows Essential Server Solutions"}, {25, "Small Business Server Premium"},
    {26, "Home Premium N"}, {27, "Enterprise N"}, {28, "Ultimate N"}, {29, "Web Server (core installation)"},
    {30, "Windows Essential Business Server Management Server"},
    {31, "Windows Essential Business Server Security Server"},
    {32, "Windows Essential Business Server Messaging Server"}, {33, "Server Foundation"},
    {34, "Windows Home Server 2011"},
    {35, "Windows Server 2008 without Hyper-V for Windows Essential Server Solutions"},
    {36, "Server Standard without Hyper-V"}, {37, "Server Datacenter without Hyper-V (full installation)"},
    {38, "Server Enterprise without Hyper-V (full installation)"},
    {39, "Server Datacenter without Hyper-V (core installation)"},
    {40, "Server Standard without Hyper-V (core installation)"},
    {41, "Server Enterprise without Hyper-V (core installation)"}, {42, "Microsoft Hyper-V Server"},
    {43, "Storage Server Express (core installation)"}, {44, "Storage Server Standard (core installation)"},
    {45, "Storage Server Workgroup (core installation)"}, {46, "Storage Server Enterprise (core installation)"},
    {47, "Starter N"}, {48, "Professional"}, {49, "Professional N"},
    {50, "Windows Small Business Server 2011 Essentials"}, {51, "Server For SB Solutions"},
    {52, "Server Solutions Premium"}, {53, "Server Solutions Premium (core installation)"},
    {54, "Server For SB Solutions EM"}, {55, "Server For SB Solutions EM"}, {56, "Windows MultiPoint Server"},
    {59, "Windows Essential Server Solution Management"}, {60, "Windows Essential Server Solution Additional"},
    {61, "Windows Essential Server Solution Management SVC"},
    {62, "Windows Essential Server Solution Additional SVC"},
    {63, "Small Business Server Premium (core installation)"}, {64, "Server Hyper Core V"},
    {66, "Not supported"}, {67, "Not supported"}, {68, "Not supported"}, {69, "Not supported"},
    {70, "Not supported"}, {71, "Not supported"}, {72, "Server Enterprise (evaluation installation)"},
    {76, "Windows MultiPoint Server Standard (full installation)"},
    {77, "Windows MultiPoint Server Premium (full installation)"}, {79, "Server Standard (evaluation installation)"},
    {80, "Server Datacenter (evaluation installation)"}, {84, "Enterprise N (evaluation installation)"},
    {95, "Storage Server Workgroup (evaluation installation)"},
    {96, "Storage Server Standard (evaluation installation)"}, {98, ""}, {99, ""}, {100, ""}, {101, ""},
    {103, "Professional with Media Center"},
};

// Names of version 6.minor: workstation, other product types.
const char* const kVersion6Names[4][2] = {{"Windows Vista ", "Windows Server 2008 "},
                                          {"Windows 7 ", "Windows Server 2008 R2 "},
                                          {"Windows 8 ", "Windows Server 2012 "},
                                          {"Windows 8.1 ", "Windows Server 2012 R2 "}};

// The order of the tests is the precedence when several bits are set: on x86 a mask of 0x82 gives
// Datacenter, not Enterprise. On x64 the 0x4000 and 0x400 bits are not looked at, so such a mask
// alone reads as Standard x64.
std::string Server2003Edition(const OsVersionRecord& r) {
  if (r.architecture == 9) {
    if (r.suiteMask & 0x80) return "Datacenter x64 Edition";
    if (r.suiteMask & 0x2) return "Enterprise x64 Edition";
    return "Standard x64 Edition";
  }
  if (r.suiteMask & 0x4000) return "Compute Cluster Edition";
  if (r.suiteMask & 0x80) return "Datacenter Edition";
  if (r.suiteMask & 0x2) return "Enterprise Edition";
  if (r.suiteMask & 0x400) return "Web Edition";
  return "Standard Edition";
}

std::string Machine64Or32() {
  // The name decides: "x86_64" and "aarch64" contain "64", while s390x is a 64-bit machine without
  // it and needs its own test. An empty name stays empty instead of passing for 32-bit.
  const std::string m = MachineArchitecture();
  if (m.empty()) return {};
  return m.find("64") != std::string::npos || m == "s390x" ? "64-bit" : "32-bit";
}

}  // namespace

std::string EditionName(uint32_t productType) {
  for (const auto& row : kEditions)
    if (row.type == productType) return row.text;
  // A type without a row, such as 57, ends here and adds nothing to the line, just as rows 98 to
  // 101 do with their empty text.
  return {};
}

std::string ComposeWmiOSText(OsPropertyQuery query) {
  const std::string typeText = TrimSpaces(query("ProductType"));
  // std::stoll throws on text that holds no number, so the check comes first; text that fails it
  // counts as 0 and becomes "Unknown Type".
  const int64_t type = IsNumeric(typeText) ? std::stoll(typeText) : 0;
  const char* typeName = type == 1 ? "Workstation" : type == 2 ? "Domain Controller" : type == 3 ? "Server" : "Unknown Type";
  std::string text = query("Caption");
  // The separators are added even around empty properties. Caption "Debian", "64-bit", version
  // "6.1.0", type "1" and no service pack give "Debian, 64-bit (6.1.0) - Workstation - ".
  text += ", " + query("OSArchitecture");
  text += " (" + query("Version");
  text += ") - " + std::string(typeName) + " - ";
  return text + query("CSDVersion");
}

std::string ComposeOSVersionText(const OsVersionRecord& r, OsPropertyQuery query) {
  if (!r.available) return {};
  std::string text = "Microsoft ";
  // Major version 0 ends with the bare "Microsoft " prefix, without architecture or version
  // number.
  if (r.major == 0) return text;
  if (r.platformId == 2 && r.major > 4) {
    // The text begun above is dropped here; the property line replaces it whole.
    if (r.major > 6) return ComposeWmiOSText(query);
    if (r.major == 6) {
      // The bound keeps minor inside the four-row name table; from 6.4 on no name is added. Domain
      // controllers and servers share the second column.
      if (r.minor < 4) text += kVersion6Names[r.minor][r.productType == 1 ? 0 : 1];
      if (r.productInfoAvailable) text += EditionName(r.productInfo);
    } else if (r.major == 5 && r.minor == 2) {
      // These branches assign rather than append, because each string carries its own "Microsoft".
      // The R2 flag is tested first and so wins over the suite mask and the product type.
      if (r.serverR2)
        text = "Microsoft Windows Server 2003 R2, ";
      else if (r.suiteMask == 0x2000)
        text = "Microsoft Windows Storage Server 2003";
      else if (r.productType == 1 && r.architecture == 9)
        text = "Microsoft Windows XP Professional x64 Edition";
      else
        text = "Microsoft Windows Server 2003, ";
      if (r.productType != 1) text += Server2003Edition(r);
    }
  }
  // Any other architecture value adds no text.
  if (r.architecture == 9)
    text += ", 64-bit";
  else if (r.architecture == 0)
    text += ", 32-bit";
  if (!r.servicePack.empty()) text += " " + r.servicePack;
  // With major 6, minor 1, build 7601, product type 1, edition 48, x64 and "Service Pack 1", the
  // result is "Microsoft Windows 7 Professional, 64-bit Service Pack 1 (6.1.7601)".
  return text + " (" + std::to_string(r.major) + "." + std::to_string(r.minor) + "." + std::to_string(r.build) + ")";
}

std::string QueryOSProperty(const std::string& name) {
  if (name == "Caption") return TrimSpaces(OsPrettyName());
  if (name == "OSArchitecture") return Machine64Or32();
  if (name == "Version") return TrimSpaces(KernelRelease());
  // A fixed answer, which ComposeWmiOSText turns into "Workstation".
  if (name == "ProductType") return "1";
  // "CSDVersion" ends here too, so the line from GetWmiOSText closes with its last separator.
  return {};
}

std::string QueryOSCaption() { return QueryOSProperty("Caption"); }

std::string GetWmiOSText() { return ComposeWmiOSText(QueryOSProperty); }

std::string GetOSVersionText() {
  // The fields not set below keep the record's defaults: workstation, x64, build 0, no service
  // pack, edition type 0.
  OsVersionRecord r;
  r.major = SystemFacts_MajorVersion;
  r.minor = SystemFacts_MinorVersion;
  return ComposeOSVersionText(r, QueryOSProperty);
}

int GetOSMajorVersion() { return SystemFacts_MajorVersion; }
