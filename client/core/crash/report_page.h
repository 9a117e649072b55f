#pragma once
// The crash report page (page mode): an HTML page made from the page template
// in the working folder with the crash text in a hidden text area, opened in
// the browser when g_openReportPage is on. The client does not use page mode.
#include <string>
#include <string_view>

// The page's path (host form) when it was written, else empty.
std::string ShowReportPage(std::string_view text, bool bugReport);

// How the page is opened; null restores the default (the desktop's opener).
using ReportPageOpener = void (*)(const std::string& hostPath);
void SetReportPageOpener(ReportPageOpener opener);

// The crash text as it goes into the page: "'" becomes a blank and "\" a "/"
// (as before), and the HTML characters &, <, > and " are escaped so the text
// cannot leave its text area.
std::string EscapeReportPageText(std::string_view text);
