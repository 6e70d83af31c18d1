#include "tools/site_command.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "data/data_set.h"
#include "data/living.h"
#include "data/protected_files.h"
#include "data/records.h"
#include "import/gedcom_ids.h"
#include "output/chart_font.h"
#include "output/vector_scene.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/temp_file.h"
#include "tools/couple_chart.h"
#include "tools/site_page.h"

namespace {

constexpr const char* kDataFileNames[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4",
                                          "LOCATEFL.DT4"};

// The names file of an import, beside GEDIDS.TXT.
constexpr const char* kNamesFile = "GEDNAMES.TXT";

std::string WithoutHiddenLines(const std::string& text, const std::vector<bool>& living) {
  std::string kept;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + at, end - at);
    const size_t tab = line.find('\t');
    int n = 0;
    for (size_t i = 0; tab != std::string_view::npos && i < tab && line[i] >= '0' && line[i] <= '9' && n <= 32767; ++i)
      n = n * 10 + (line[i] - '0');
    if (n < 1 || static_cast<size_t>(n) >= living.size() || !living[static_cast<size_t>(n)]) kept.append(line);
    at = end;
  }
  return kept;
}

bool ReadWhole(const std::string& hostPath, std::string* bytes) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The output rule for the page: never onto a data, settings or macro file
// or a device (ProtectedFileReason), and an existing file is replaced only
// by a complete new one (written beside it under a name of its own, then
// renamed over it).
bool WritePageFile(const std::string& utf8Name, const std::string& dataPath, const std::string& bytes,
                   std::string* why) {
  const std::string name = Utf8ToCp437(utf8Name);
  const std::string protectedWhy = ProtectedFileReason(name, dataPath);
  if (!protectedWhy.empty()) return *why = "The file " + name + " cannot be used: " + protectedWhy, false;
  const std::string host = HostPath(name);
  const size_t slash = host.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : host.substr(0, slash == 0 ? 1 : slash);
  TempFile temp;
  int e = 0;
  bool done = temp.Create(folder, ".vovoz4-site-", ".html", &e) && WriteAll(temp.fd, bytes, &e);
  temp.Close();
  done = done && temp.MoveTo(host, &e);
  if (!done) *why = "The file " + name + " cannot be used: " + OsErrorText(e);
  return done;
}

}  // namespace

int RunSiteCommand(const std::vector<std::string>& args, std::string* out, std::string* err) {
  CommandLine cl;
  std::string why;
  if (!ParseCommandLine(args, {{"--living", "MODE"}}, &cl, &why)) {
    *err += UsageErrorText(kSiteCommand, why);
    return 2;
  }
  if (cl.help || cl.version) {
    *out += cl.help ? HelpText(kSiteCommand) : VersionText(kSiteCommand.name);
    return 0;
  }
  if (cl.operands.size() != 2) {
    *err += UsageErrorText(kSiteCommand, cl.operands.size() < 2 ? "DIR and FILE.html are needed"
                                                                : "unexpected argument " + cl.operands[2]);
    return 2;
  }
  SitePage page;
  if (cl.Has("--living") && !ParseLivingMode(cl.Value("--living"), &page.living)) {
    *err += UsageErrorText(kSiteCommand, "--living takes show, names or hide");
    return 2;
  }
  auto fail = [&](const std::string& message) {
    *err += "vovoz4-site: " + Cp437ToTerminal(message) + "\n";
    return 1;
  };

  // The data set is checked as the chart command checks it, then read whole.
  auto ds = std::make_unique<DataSet>();
  std::string notes;
  if (!OpenChartData(*ds, Utf8ToCp437(cl.operands[0]), &why, &notes)) return fail(why);
  CloseDataFiles(ds->data);
  *err += Cp437ToTerminal(notes);
  std::string images[5];
  for (int i = 0; i < 5; ++i)
    if (!ReadWhole(HostPath(ds->dataPath + kDataFileNames[i]), &images[i]))
      return fail(ds->dataPath + kDataFileNames[i] + " cannot be read");

  page.made = DateDrawn();
  const std::vector<bool> living = LivingPersons(images[0], images[1], DateYear(page.made));
  if (page.living != LivingMode::Show) {
    for (size_t n = 1; n < living.size(); ++n) page.withheld += living[n] ? 1 : 0;
    WithholdLiving(page.living, living, &images[0], &images[1], &images[2]);
    // This program only counts the messages; whose they are is not known,
    // so none of them goes into a page that withholds anything.
    images[3].assign(images[3].size(), ' ');
  }
  for (int i = 0; i < 5; ++i) page.files.emplace_back(kDataFileNames[i], std::move(images[i]));
  // The names as written, when the import left them beside the data files
  // (one line per person, starting with its record number and a tab); a
  // hidden person's line stays out.
  std::string names;
  if (ReadWhole(HostPath(ds->dataPath + kNamesFile), &names)) {
    if (page.living == LivingMode::Hide) names = WithoutHiddenLines(names, living);
    page.files.emplace_back(kNamesFile, std::move(names));
  }

  const GedcomIdIndex ids = ReadGedcomIds(ds->dataPath);
  page.ids.assign(static_cast<size_t>(ds->personCount), "");
  for (const auto& [id, n] : ids.person) {
    if (n < 1 || n >= ds->personCount) continue;
    if (page.living == LivingMode::Hide && living[static_cast<size_t>(n)]) continue;
    page.ids[static_cast<size_t>(n)] = id;
  }

  // The page draws its SVG with the font --svg measures, so that both are
  // the same bytes.
  ChartFont font;
  if (!FindChartFont(kChartFontFamily, &font, &why)) return fail(why);
  page.fontFamily = font.family;
  page.fontAdvance = font.advance;

  std::string folder = TrimRight(cl.operands[0]);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const size_t slash = folder.rfind('/');
  page.title = "Family tree: " + (slash == std::string::npos ? folder : folder.substr(slash + 1));

  const std::string html = SitePageHtml(page);
  if (!WritePageFile(cl.operands[1], ds->dataPath, html, &why)) return fail(why);
  *err += Utf8ForTerminal(cl.operands[1]) + ": " + std::to_string(html.size()) + " bytes written, " +
          std::to_string(ds->personCount - 1) + " persons";
  if (page.living != LivingMode::Show)
    *err += ", " + std::to_string(page.withheld) + " living (--living " + LivingModeWord(page.living) + ")";
  *err += "\n";
  return 0;
}
