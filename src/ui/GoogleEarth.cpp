// The Google Earth item: adds a network link to the KRV members' map to the
// user's Google Earth places once, then starts Google Earth. Google Earth
// fetches and shows the map itself.
#include "core/Settings.h"
#include "foundation/SiteConfig.h"
#include "platform/InstalledSoftware.h"
#include "platform/KnownFolders.h"
#include "platform/Process.h"
#include "ui/GridMaps.h"

namespace {

constexpr std::string_view kClosing = "</Folder>\n</Document>\n</kml>";

std::string PlacesFile() { return Path_Join(Path_Join(Folder_Home(), ".googleearth"), "myplaces.kml"); }

}  // namespace

std::string GoogleEarthMembersAddress() {
  const std::string host = SiteConfig_String("KrvMembersDownloadHost");
  return host.empty() ? std::string() : "https://" + host + "/download/krv.kmz";
}

std::optional<std::string> PlacesWithMembersLink(const std::string& places, const std::string& address) {
  if (places.empty() || address.empty() || places.find(address) != std::string::npos) return std::nullopt;
  // Without the closing lines exactly as Google Earth writes them (a file with CR LF line ends) the
  // link could only go after the document's end: such a file stays as it is.
  const size_t at = places.find(kClosing);
  if (at == std::string::npos) return std::nullopt;
  return places.substr(0, at) +
         "<NetworkLink><name>KRV</name><description>All known KRV members With GRID And Website</description>"
         "<Link><href>" +
         address + "</href></Link></NetworkLink></Folder></Document></kml>";
}

int OpenGoogleEarth() {
  const std::string program = GoogleEarth_Program();
  if (program.empty()) return 0;
  const std::string path = PlacesFile();
  bool opened = false;
  const std::string places = ReadWholeFile(path, &opened);
  if (opened)
    if (auto updated = PlacesWithMembersLink(places, GoogleEarthMembersAddress()))
      SaveTextFileAtomic(path, *updated);  // a file that cannot be replaced stays as it was
  Process_StartDetached({program});
  return 0;
}
