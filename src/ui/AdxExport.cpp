// The ADX form of the log export (menu item 59): the fields of the ADIF form
// as XML elements.
#include "ui/AdifExport.h"

#include "core/GlobalRecords.h"
#include "ui/AwardActions.h"

namespace {

// Element content as XML needs it. A carriage return is written as a
// reference so the parser keeps it; other control characters cannot stand in
// an XML 1.0 document at all and are left out, so the file stays readable.
std::string XmlContent(const std::string& value) {
  std::string out;
  for (const char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

std::string AdxHeader(const std::string& version, int64_t now) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ADX>\r\n  <HEADER>\r\n    <!--" + ExportGeneratedLine(now) +
         "-->\r\n    <ADIF_VER>" + version + "</ADIF_VER>\r\n    <PROGRAMID>Trophycheck</PROGRAMID>\r\n"
         "    <PROGRAMVERSION>" + ProgramState->SWV + "</PROGRAMVERSION>\r\n  </HEADER>\r\n  <RECORDS>\r\n";
}

std::string AdxRecord(const std::vector<ExportField>& fields) {
  std::string lines = "    <RECORD>\r\n";
  for (const ExportField& f : fields)
    lines += std::string("      <") + f.name + ">" + XmlContent(f.value) + "</" + f.name + ">\r\n";
  return lines + "    </RECORD>\r\n";
}

}  // namespace

const LogExportFormat AdxExportFormat{
    "ADIX Export...", "ADIX Export", ".adx", "ADIX (*.adx)|*.adx", AdxHeader, AdxRecord, "  </RECORDS>\r\n</ADX>"};

int ExportAdx(const std::string& adifVersion) { return RunLogExport(AdxExportFormat, adifVersion); }
