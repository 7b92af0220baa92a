// The ADX form of the log export (menu item 59): the fields of the ADIF form
// as XML elements.
#include "ui/AdifExport.h"

#include "core/GlobalRecords.h"
#include "import/LogTextCoding.h"
#include "ui/AwardActions.h"

namespace {

// Element content as XML needs it: the text as it is stored (valid UTF-8,
// only characters XML 1.0 allows), "&", "<" and ">" escaped, and a carriage
// return written as a reference so the parser keeps it.
std::string XmlContent(const std::string& value) {
  std::string out;
  for (const char c : StorableLogText(value)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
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
