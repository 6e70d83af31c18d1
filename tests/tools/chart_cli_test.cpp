#include "tools/chart_cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/options.h"
#include "data/records.h"
#include "import/dt4_writer.h"
#include "platform/cp437.h"
#include "platform/out_stream.h"
#include "platform/scripted_backend.h"
#include "screens/name_search.h"
#include "shell/program.h"
#include "shell/chart_run.h"
#include "shell/start_up.h"
#include "tests/chart/chart_test_util.h"
#include "tests/tools/chart_cli_run.h"
#include "tools/chart_report.h"
#include "tools/couple_chart.h"
#include "tools/test_fixture.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

void WriteSet(const Dt4Data& data, const std::string& dir) {
  ::mkdir(dir.c_str(), 0755);
  std::string err;
  ASSERT_TRUE(WriteDt4Set(data, dir, &err)) << err;
}

std::string DemoText() { return ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/demo/family.txt"); }
Dt4Data DemoData() { return ParsedFamilies(DemoText()); }

// A family text with every person number raised by `by`: the numbers of
// the P lines and the husbands, wives and children of the M lines (ranges
// a-b too), never a date.
std::string PersonsRenumbered(const std::string& text, int by) {
  auto raise = [by](const std::string& part) {
    std::string out;
    for (size_t i = 0; i < part.size();) {
      if (part[i] >= '0' && part[i] <= '9') {
        size_t j = i;
        while (j < part.size() && part[j] >= '0' && part[j] <= '9') ++j;
        const int n = std::stoi(part.substr(i, j - i));
        out += n == 0 ? "0" : std::to_string(n + by);
        i = j;
      } else {
        out += part[i++];
      }
    }
    return out;
  };
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line)) {
    const std::string body = line.substr(0, line.find('#'));
    if (body.rfind("P ", 0) == 0) {
      const size_t end = body.find_first_not_of("0123456789", 2);
      line = "P " + raise(body.substr(2, end - 2)) + body.substr(end);
    } else if (body.rfind("M ", 0) == 0) {
      const size_t eq = body.find('='), bar = body.find('|'), colon = body.find(':');
      const size_t coupleEnd = std::min(bar, colon);
      line = body.substr(0, eq + 1) + raise(body.substr(eq + 1, coupleEnd - eq - 1));
      if (bar != std::string::npos) line += body.substr(bar, (colon == std::string::npos ? body.size() : colon) - bar);
      if (colon != std::string::npos) line += ":" + raise(body.substr(colon + 1));
    }
    out += line + "\n";
  }
  return out;
}

// A working folder like the interactive program's: FOPTIONS.DT4 (the data
// path "data", line ends LF so that the options are seen to be read) and
// the demo data in data/, plus a wide data set with two sections in wide/.
class ChartCliRoad : public ::testing::Test {
 protected:
  FixtureDir work;
  std::unique_ptr<ScopedChdir> cd;
  ChartRequest wide;

  void SetUp() override {
    WriteSet(DemoData(), work.File("data"));
    WriteSet(WideFamilies(3, 0, &wide), work.File("wide"));
    Options o;
    FirstRunValues(o, true);
    o.num[opt::CRLF] = 3;
    o.pathF = Pad("data", 42);
    std::ofstream(work.File("FOPTIONS.DT4"), std::ios::binary) << OptionsFileImage(o);
    cd = std::make_unique<ScopedChdir>(work.path);
  }

  // The interactive road from the main menu's B: start-up's loading of
  // options and data, the destination, the report file name field, the
  // dialogue and the output questions all typed on a scripted console.
  std::string Interactive(char destination, const std::string& keys, const std::string& dataPath = "") {
    TestConsole t;
    Program p;
    InitProgram(p, t.con);
    LoadOptionsAndData(p);
    if (!dataPath.empty()) {
      CloseDataFiles(p.data);
      p.dataPath = dataPath;
      OpenDataFiles(p.data, p.dataPath);
      LoadIndex(*p.con, p);
      p.personCount = PersonCount(p.data);
      p.marriageCount = MarriageCount(p.data);
    }
    p.destination = static_cast<Destination>(destination);
    p.reportName = Pad("REF.TXT", 21);
    t.backend.Type("{Enter}" + keys);  // the file name as offered
    RunChart(p);
    Close(p.out);
    CloseDataFiles(p.data);
    EXPECT_TRUE(t.backend.script.empty()) << keys;
    std::string bytes = ReadFileBytes(work.File("REF.TXT"));
    std::remove(work.File("REF.TXT").c_str());
    return bytes;
  }
};

// The same answers give the same bytes: the command against the
// interactive program, for every output form.
TEST_F(ChartCliRoad, SameBytesAsTheInteractiveProgram) {
  const std::string defaults = "40{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";  // entry, width ... generations
  struct Case {
    const char* name;
    char destination;
    std::string keys;
    std::vector<std::string> args;
  } cases[] = {
      {"long", 'B', defaults + "{Enter}", {"--long"}},
      {"long, every layout answer", 'B', "40{Enter}24{Enter}NYY5N{Enter}",
       {"--long", "--width", "24", "--lower", "--attribution", "--codes", "--generations", "5", "--substitute"}},
      {"long, corrected width", 'B', "40{Enter}17{Enter}{Enter}{Enter}{Enter}7{Enter}",
       {"--width", "17", "--generations", "7"}},
      {"pages N", 'A', defaults + "{Enter}R{Enter}N{Enter}", {"--pages", "N"}},
      {"pages C", 'A', defaults + "{Enter}r{Enter}c{Enter}", {"--pages", "c"}},
      {"pages W substituted", 'A', defaults + "n{Enter}R{Enter}W{Enter}", {"--pages", "W", "--substitute"}},
      {"pages 100", 'A', defaults + "{Enter}R{Enter}O{Enter}100{Enter}", {"--pages", "100"}},
      {"landscape 3 at 8 lpi", 'A', defaults + "{Enter}H{Enter}3{Enter}8{Enter}", {"--landscape", "3", "--lpi", "8"}},
      {"landscape 2 default lpi", 'A', defaults + "{Enter}h{Enter}2{Enter}{Enter}", {"--landscape", "2"}},
      {"sideways", 'A', defaults + "{Enter}S{Enter}n{Enter}{Enter}", {"--sideways"}},
      {"sideways compressed with shadows", 'A', defaults + "{Enter}S{Enter}{Enter}2{Enter}",
       {"--sideways", "--shadows", "--letters", "2"}},
      {"sideways tall, 3 generations", 'A', "40{Enter}{Enter}{Enter}{Enter}{Enter}3{Enter}S{Enter}Y{Enter}3{Enter}1{Enter}",
       {"--generations", "3", "--sideways", "--shadows", "--letters", "3", "--tall"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected = Interactive(c.destination, c.keys);
    ASSERT_GT(expected.size(), 1000u);
    std::vector<std::string> args = {"data", "40", "-o", "CLI.TXT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = Cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(ReadFileBytes(work.File("CLI.TXT")) == expected);
    std::remove(work.File("CLI.TXT").c_str());
  }
  // Line ends come from FOPTIONS.DT4 (LF here).
  EXPECT_EQ(Cli({"data", "40"}).out.find('\r'), std::string::npos);
}

// A chart with a second section goes through the second section's output
// with the first section's answers.
TEST_F(ChartCliRoad, SecondSectionAsInTheInteractiveProgram) {
  const std::string husband = std::to_string(wide.husband);
  const std::string answers = husband + "{Enter}30{Enter}{Enter}{Enter}{Enter}6";
  struct Case {
    char destination;
    std::string keys;
    std::vector<std::string> args;
  } cases[] = {
      {'B', answers + "{Enter}", {"--long"}},
      {'A', answers + "{Enter}R{Enter}C{Enter}", {"--pages", "C"}},
      {'A', answers + "{Enter}S{Enter}N{Enter}2{Enter}", {"--sideways", "--letters", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string expected = Interactive(c.destination, c.keys, "wide/");
    std::vector<std::string> args = {"wide", husband, "--width", "30", "--generations", "6"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = Cli(args);
    EXPECT_EQ(r.status, 3) << r.err;  // the wide families do not fit
    EXPECT_TRUE(r.out == expected) << r.out.size() << " bytes, expected " << expected.size();
  }
  // Without -o the chart goes to standard output; with it the report file
  // is appended to, never truncated.
  std::ofstream(work.File("OLD.TXT"), std::ios::binary) << "old";
  CliResult r = Cli({"wide", husband, "--width", "30", "--generations", "6", "-o", "OLD.TXT"});
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(ReadFileBytes(work.File("OLD.TXT")), "old" + Cli({"wide", husband, "--width", "30", "--generations", "6"}).out);
}

class ChartCliDemo : public ::testing::Test {
 protected:
  FixtureDir work;  // no FOPTIONS.DT4: first-run values
  std::unique_ptr<ScopedChdir> cd;
  void SetUp() override {
    WriteSet(DemoData(), work.File("data"));
    cd = std::make_unique<ScopedChdir>(work.path);
  }
};

TEST_F(ChartCliDemo, NameAndNumberGiveTheSameChart) {
  CliResult byName = Cli({"data", "Thomas Whitfield"});
  CliResult byNumber = Cli({"data", "40"});
  ASSERT_EQ(byName.status, 0) << byName.err;
  ASSERT_EQ(byNumber.status, 0) << byNumber.err;
  EXPECT_GT(byName.out.size(), 1000u);
  EXPECT_TRUE(byName.out == byNumber.out);
  EXPECT_NE(byName.out.find("\r\n"), std::string::npos);  // first-run line ends
  // The entry rule of the dialogue: a number followed by letters is that number.
  EXPECT_TRUE(Cli({"data", "40abc"}).out == byNumber.out);
  // The wife gives the chart of the couple.
  EXPECT_TRUE(Cli({"data", "Eleanor Ashby"}).out == byNumber.out);
}

// Record numbers of five digits: the demo with every person number raised
// by 10,000 is the same chart (without the record numbers shown), and the
// boxes of its drawing name their records.
TEST_F(ChartCliDemo, FiveDigitRecordNumbersChartAsTheDemo) {
  WriteSet(ParsedFamilies(PersonsRenumbered(DemoText(), 10000)), work.File("big"));
  for (const char* person : {"40", "25", "72"}) {
    CliResult demo = Cli({"data", person, "--generations", "6"});
    CliResult big = Cli({"big", std::to_string(10000 + std::stoi(person)), "--generations", "6"});
    ASSERT_EQ(demo.status, 0) << demo.err;
    EXPECT_EQ(big.status, 0) << big.err;
    EXPECT_GT(demo.out.size(), 1000u);
    EXPECT_TRUE(big.out == demo.out) << person;
  }
  // With the record numbers shown, each box shows its five digits.
  CliResult codes = Cli({"big", "10040", "--codes", "--width", "30"});
  ASSERT_EQ(codes.status, 0) << codes.err;
  for (const char* number : {"10040", "10072", "10001", "10050"})
    EXPECT_NE(codes.out.find(number), std::string::npos) << number;
  CliResult svg = Cli({"big", "10040", "--svg", "big.svg"});
  if (svg.status == 1 && svg.err.find("font") != std::string::npos) GTEST_SKIP() << svg.err;
  ASSERT_EQ(svg.status, 0) << svg.err;
  const std::string drawing = ReadFileBytes(work.File("big.svg"));
  // The box rectangle of record 10040 carries its name.
  const size_t at = drawing.find("data-record=\"10040\" data-family");
  ASSERT_NE(at, std::string::npos);
  const size_t tag = drawing.rfind('<', at);
  const std::string rect = drawing.substr(tag, drawing.find('>', tag) - tag);
  EXPECT_NE(rect.find("data-name=\"Thomas Edward Whitfield\""), std::string::npos) << rect;
  EXPECT_EQ(drawing.find("data-record=\"1004\""), std::string::npos);
  EXPECT_EQ(drawing.find("data-name=\"\""), std::string::npos);
}

// --width is read as the chart dialogue reads the box width, and the help
// and the manual page say that rule.
TEST_F(ChartCliDemo, WidthIsTakenAsTheDialogueTakesIt) {
  struct Case {
    const char* typed;
    int taken;
  } cases[] = {{"12", 12}, {"13", 12}, {"7", 30}, {"8", 8}, {"60", 60}, {"61", 60}, {"99999", 60}};
  for (const Case& c : cases) {
    CliResult r = Cli({"data", "40", "--width", c.typed, "--generations", "3"});
    const std::string note = "box width " + std::string(c.typed) + " taken as " + std::to_string(c.taken) + "\n";
    EXPECT_EQ(r.err.find("box width") == std::string::npos ? "" : r.err.substr(r.err.find("box width"), note.size()),
              std::to_string(c.taken) == c.typed ? "" : note)
        << c.typed;
    EXPECT_TRUE(r.out == Cli({"data", "40", "--width", std::to_string(c.taken), "--generations", "3"}).out) << c.typed;
  }
  const std::string help = HelpText(kChartCommand);
  const std::string manual = ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/docs/man/vovoz4-chart.1.scd");
  for (const std::string* text : {&help, &manual}) {
    EXPECT_EQ(text->find("18 to 40"), std::string::npos);
    EXPECT_NE(text->find("below 8"), std::string::npos);
    EXPECT_NE(text->find("above 60"), std::string::npos);
  }
}

// The printer streams of the demo chart, byte for byte: the font and the
// bit-image rules of sideways output (both letter heights, regular and very
// compressed width, shadows) and the landscape commands and page strips.
TEST_F(ChartCliDemo, PrinterStreamsMatchTheirGoldenFiles) {
  struct Case {
    std::vector<std::string> args;
    const char* golden;
  } cases[] = {
      {{"--sideways", "--shadows"}, "demo-sideways.prn"},
      {{"--generations", "3", "--sideways", "--shadows", "--letters", "3", "--tall"}, "demo-sideways-tall-compressed.prn"},
      {{"--landscape", "3", "--lpi", "8"}, "demo-landscape.prn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    std::vector<std::string> args = {"data", "40"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string golden = ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/tests/tools/golden/" + c.golden);
    ASSERT_FALSE(golden.empty());
    EXPECT_TRUE(r.out == golden) << r.out.size() << " bytes, golden " << golden.size();
  }
}

// A consistent data set of 32,770 persons: the index file has a record for
// every person, although only the first 32,767 entries can be used. The
// command, like the program, asks for no index rebuild.
TEST_F(ChartCliDemo, ConsistentSetBeyondTheIndexLimitAsksForNoRebuild) {
  const std::string famlfile = work.File("data/FAMLFILE.DT4"), alphfile = work.File("data/ALPHFILE.DT4");
  std::string persons = ReadFileBytes(famlfile), index = ReadFileBytes(alphfile);
  ASSERT_EQ(persons.size() / kPersonLen, index.size() / kIndexLen);
  const size_t records = 32770;
  persons.resize(records * kPersonLen, ' ');
  index.resize(records * kIndexLen, ' ');
  std::ofstream(famlfile, std::ios::binary | std::ios::trunc) << persons;
  std::ofstream(alphfile, std::ios::binary | std::ios::trunc) << index;
  CliResult r = Cli({"data", "40"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("reconstruct the alpha index"), std::string::npos) << r.err;
  // One index record missing is an index that must be rebuilt.
  index.resize((records - 1) * kIndexLen);
  std::ofstream(alphfile, std::ios::binary | std::ios::trunc) << index;
  EXPECT_NE(Cli({"data", "40"}).err.find("reconstruct the alpha index"), std::string::npos);
}

// --list TEXT: every person whose name holds the words of TEXT in order,
// whatever their case and accents, with dates and spouses.
TEST_F(ChartCliDemo, ListFindsPartsOfNamesWhateverTheirAccents) {
  CliResult r = Cli({"data", "--list", "Thomas Whitfield"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "40    Thomas Edward Whitfield  (21 APR 1948 -)  m. 72 Eleanor Mary Ashby\n"
            "79    Thomas Whitfield Jr  (1980 -)  m. 86 Zoë Martin\n");
  struct Case {
    const char* text;
    const char* line;  // one of the lines listed
  } cases[] = {
      {"Sofia", "49    Sofía Whitfield  (1988 -)\n"},
      {"SOFÍA whit", "49    Sofía Whitfield  (1988 -)\n"},
      {"nystrom", "62    Lars Nyström  (1892 - 1970)  m. 63 Ingrid Åberg\n"},
      {"pena", "48    María Peña  (1960 -)  m. 42 Philip Whitfield\n"},
      {"aberg", "63    Ingrid Åberg  (1896 - 1985)  m. 62 Lars Nyström\n"},
  };
  for (const Case& c : cases) {
    r = Cli({"data", "--list", c.text});
    EXPECT_EQ(r.status, 0) << c.text;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << c.text << "\n" << r.out;
  }
  EXPECT_EQ(Cli({"data", "--list", "whit sofia"}).status, 1);  // words in order
  r = Cli({"data", "--list", "Nobody Here"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "No match found\n");
  EXPECT_EQ(Cli({"data", "40", "--list", "x"}).status, 2);
  EXPECT_EQ(Cli({"data", "--list", " "}).status, 2);
}

// PERSON as a GEDCOM id, through the importer's cross-reference file (its
// name in any letter case).
TEST_F(ChartCliDemo, GedcomIdsFindTheirPersons) {
  const CliResult byNumber = Cli({"data", "40"});
  EXPECT_EQ(Cli({"data", "@I40@"}).err, "GEDIDS.TXT is not in data (vovoz4-import writes it)\n");
  std::ofstream(work.File("data/gedids.txt"), std::ios::binary)
      << "INDI\tI0020\t40\tThomas Edward Whitfield\n"
         "INDI\tI0021\t72\tEleanor Mary Ashby\n"
         "FAM\tF0007\t28\tThomas Edward Whitfield & Eleanor Mary Ashby\n"
         "INDI\tI9999\t9999\tBeyond the file\n"
         "a line of another kind\n";
  for (const char* id : {"@I0020@", "I0020", "@I0021@", "F0007", "@F0007@"}) {
    CliResult r = Cli({"data", id});
    EXPECT_EQ(r.status, 0) << id << r.err;
    EXPECT_TRUE(r.out == byNumber.out) << id;
  }
  CliResult r = Cli({"data", "@I0404@"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "No GEDCOM id @I0404@ in GEDIDS.TXT\n");
  EXPECT_EQ(Cli({"data", "@I9999@"}).err, "INVALID NUMBER\n");
  // Without @ signs a text that is no id is still a name.
  EXPECT_TRUE(Cli({"data", "Thomas Whitfield"}).out == byNumber.out);
}

// Boxes in a chart: every box holds one upper-case name.
int Boxes(const std::string& chart) {
  int n = 0;
  for (size_t at = chart.find("PERSON"); at != std::string::npos; at = chart.find("PERSON", at + 1)) ++n;
  return n;
}

// A chart too wide for its box width is drawn without the persons it has no
// room for and says so: how many, whose families, what to try; status 3.
// The wife's mother's parents have ten more daughters, so that the chart
// fits at width 18 but neither at 40 nor at 50.
TEST(ChartCli, IncompleteChartsTellWhoIsLeftOut) {
  FixtureDir dir;
  ChartRequest wide;
  Dt4Data data = WideFamilies(2, 0, &wide);
  for (int i = 0; i < 10; ++i) {
    Dt4Person daughter;
    daughter.sex = 'F';
    daughter.name = "ANN PERSON" + std::to_string(data.persons.size() + 1);
    daughter.parents = 4;
    data.persons.push_back(daughter);
    data.marriages[3].children.push_back(static_cast<int>(data.persons.size()));
  }
  WriteSet(data, dir.File("wide"));
  ScopedChdir cd(dir.path);
  const std::string husband = std::to_string(wide.husband);
  CliResult whole = Cli({"wide", husband, "--generations", "6"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.err, "");
  for (const char* width : {"40", "50"}) {
    SCOPED_TRACE(width);
    CliResult r = Cli({"wide", husband, "--generations", "6", "--width", width});
    EXPECT_EQ(r.status, 3);
    const int missing = Boxes(whole.out) - Boxes(r.out);
    ASSERT_GT(missing, 0);
    EXPECT_EQ(r.err.rfind("You have more people than what will fit on the chart\n" + std::to_string(missing) +
                              " persons are left out of the chart\n",
                          0),
              0u)
        << r.err;
    EXPECT_NE(r.err.find("Incomplete: the family of the wife's mother's parents, JOHN PERSON7 and MARY PERSON8\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("husband's father's"), std::string::npos) << r.err;
    // The width suggested holds the whole chart.
    const size_t at = r.err.find("--width ");
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Try fewer generations (--generations 5) or a smaller box width"), std::string::npos) << r.err;
    const std::string suggested = r.err.substr(at + 8, r.err.find(')', at) - at - 8);
    EXPECT_EQ(Cli({"wide", husband, "--generations", "6", "--width", suggested}).status, 0) << suggested;
    // The family-tree page says the same in its own words: no options.
    DataSet ds;
    std::string why, notes;
    ASSERT_TRUE(OpenChartData(ds, "wide/", &why, &notes)) << why;
    auto chart = std::make_unique<Chart>();
    ASSERT_EQ(PrepareCouple(ds, wide.husband, CoupleAnswers{0, width, "6"}, *chart, &notes), "");
    StringSink sink;
    const Options opt = FirstRunOptions();
    WriteTextChart(ds.data, *chart, opt, [&](const Chart& c) { return LongLinePlan(opt, c.req.boxWidth); }, sink);
    EXPECT_EQ(LeftOutNote(ds.data, *chart),
              "The text chart has no room for everyone: " + std::to_string(missing) + " persons are not on it.\n"
              "Not complete: the family of the wife's mother's parents, JOHN PERSON7 and MARY PERSON8.\n"
              "To see everyone, choose 5 generations or boxes of " + suggested + ".\n");
    CloseDataFiles(ds.data);
  }
  // --verbose names what was written.
  CliResult v = Cli({"wide", husband, "--generations", "6", "-o", "W.TXT", "--verbose"});
  EXPECT_EQ(v.status, 0);
  const long size = static_cast<long>(ReadFileBytes(dir.File("W.TXT")).size());
  EXPECT_EQ(v.err, "W.TXT: " + std::to_string(size) + " bytes written\n");
  v = Cli({"wide", husband, "--generations", "6", "-o", "W.TXT", "--verbose"});
  EXPECT_EQ(v.err, "W.TXT: " + std::to_string(size) + " bytes written, the file now holds " + std::to_string(2 * size) +
                       " bytes\n");
  v = Cli({"wide", husband, "--verbose"});
  EXPECT_EQ(v.err, "standard output: " + std::to_string(v.out.size()) + " bytes written\n");
  // Converted to UTF-8 the bytes are gathered first, then written.
  v = Cli({"wide", husband, "--generations", "6", "-o", "U.TXT", "--utf8", "--verbose"});
  EXPECT_EQ(v.err, "U.TXT: " + std::to_string(ReadFileBytes(dir.File("U.TXT")).size()) + " bytes written\n");
}

TEST_F(ChartCliDemo, PagesOfTheWideCarriageWidth) {
  CliResult r = Cli({"data", "40", "--pages", "W"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The compressed printer codes of the first-run options come first.
  const std::string codes("\x0f\0\0\0\0\0\0", 7);
  ASSERT_EQ(r.out.substr(0, 7), codes);
  const size_t strip = 18 * (210 / 18);  // 198
  std::map<size_t, int> lengths;
  int pages = 0;
  std::istringstream in(r.out.substr(7));
  for (std::string line; std::getline(in, line, '\n');) {
    if (!line.empty() && line[0] == '\f') {
      ++pages;
      line.erase(0, 1);
    }
    if (line.empty()) continue;  // the form feed of the last page
    ASSERT_EQ(line.back(), '\r');
    lengths[line.size() - 1]++;
  }
  EXPECT_GT(pages, 1);
  // Strips of 198 characters (the last one may hold less).
  EXPECT_EQ(lengths.rbegin()->first, strip);
  EXPECT_LE(lengths.size(), 2u);
  EXPECT_EQ(r.out.back(), '\f');
}

TEST_F(ChartCliDemo, LandscapeStartsWithItsPclCommands) {
  CliResult r = Cli({"data", "40", "--landscape", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 5), "\x1b&l1O");
  EXPECT_EQ(r.out.substr(5, 5), "\x1b&l7D");  // no --lpi: the question's empty answer
  EXPECT_EQ(r.out.substr(10, 6), "\x1b(s20H");
}

bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

TEST_F(ChartCliDemo, Utf8GivesTheSameTextReadable) {
  for (const std::vector<std::string>& form : {std::vector<std::string>{"--long"}, {"--pages", "N"}}) {
    std::vector<std::string> args = {"data", "40"};
    args.insert(args.end(), form.begin(), form.end());
    CliResult cp = Cli(args);
    args.push_back("--utf8");
    CliResult u8 = Cli(args);
    ASSERT_EQ(u8.status, 0) << u8.err;
    EXPECT_TRUE(ValidUtf8(u8.out));
    EXPECT_NE(u8.out.find("┌───────┴───────┐"), std::string::npos);
    EXPECT_NE(u8.out.find("NYSTRÖM"), std::string::npos);
    // Line by line the text is the code page 437 output with every byte
    // as its glyph (the printer's codes too), except the line ends and form
    // feeds, which stay: no other control byte reaches the terminal.
    for (char c : u8.out) {
      auto b = static_cast<unsigned char>(c);
      if (b == '\r' || b == '\n' || b == '\f') continue;
      ASSERT_TRUE(b >= 32 && b != 127) << int(b);
    }
    std::istringstream a(cp.out), b(u8.out);
    std::string la, lb;
    int lines = 0;
    while (std::getline(a, la, '\n')) {
      ASSERT_TRUE(std::getline(b, lb, '\n'));
      // The line end (CR LF) stays; a CR elsewhere is a glyph.
      if (!la.empty() && la.back() == '\r') {
        ASSERT_EQ(lb.back(), '\r');
        la.pop_back();
        lb.pop_back();
      }
      std::string expect = Cp437ToUtf8(la), got = lb;
      for (size_t at; (at = expect.find("\u2640")) != std::string::npos;) expect.replace(at, 3, "\f");
      ASSERT_EQ(got, expect) << "line " << lines;
      ++lines;
    }
    EXPECT_FALSE(std::getline(b, lb));
    EXPECT_GT(lines, 20);
  }
  // Also into a file given with -o.
  ASSERT_EQ(Cli({"data", "40", "--utf8", "-o", "U.TXT"}).status, 0);
  EXPECT_TRUE(ReadFileBytes(work.File("U.TXT")) == Cli({"data", "40", "--utf8"}).out);
}

// Persons that break one rule of the request each.
const std::string kRefusals =
    std::string(kFourFamilyPersons) +
    "P 15 M Lone Single\n"
    "P 16 M Orphan Husband\nP 17 F Wanda Third\nP 18 M Hugh First\nP 19 F Orphan Wife\n"
    "P 20 M Widower Alone\nP 21 M Twice First\nP 22 F Una Third\nP 23 F Vera Third\n" +
    kGrandparentMarriages +
    "M 5 = 9 + 10 : 13 18 21\nM 6 = 11 + 12 : 14 17 22 23\n"
    "M 7 = 13 + 14\nM 8 = 16 + 17\nM 9 = 18 + 19\nM 10 = 20 + -\n"
    "M 11 = 21 + 22\nM 12 = 21 + 23\n";

TEST(ChartCli, RefusalsGiveTheDialoguesMessage) {
  FixtureDir dir(kRefusals);
  ScopedChdir cd(dir.path);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"15"}, "This person has no spouse - pick someone with a spouse\n"},
      {{"Lone Single"}, "This person has no spouse - pick someone with a spouse\n"},
      {{"16"}, "The husband must have known parents in the file for this report.\n"},
      {{"19"}, "The wife must have known parents in the file for this report.\n"},
      {{"20"}, "The marriage of Widower Alone has no wife in the file.\n"},
      {{"0"}, "INVALID NUMBER\n"},
      {{"24"}, "INVALID NUMBER\n"},
      {{"ab"}, "INVALID NUMBER\n"},
      {{"Nobody Here"}, "No match found\n"},
      {{"21"}, "Twice First:\n 1 Una Third\n 2 Vera Third\nPerson has 2 spouses\n"
               "Choose a spouse from 1 to 2 with --spouse\n"},
      {{"21", "--spouse", "3"}, "Twice First:\n 1 Una Third\n 2 Vera Third\nPerson has 2 spouses\n"
                                "Choose a spouse from 1 to 2 with --spouse\n"},
      {{"13", "--spouse", "2"}, "Harry First:\n 1 Winnie Third\nPerson has 1 spouses\n"
                                "Choose a spouse from 1 to 1 with --spouse\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"."};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", "OUT.TXT"});
    CliResult r = Cli(args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, c.message) << c.args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(Exists(dir.File("OUT.TXT"))) << "a refused request writes nothing";
  }
  // The spouse chosen: Twice First with his second wife.
  CliResult first = Cli({".", "21", "--spouse", "1", "--codes"});
  CliResult second = Cli({".", "21", "--spouse", "2", "--codes"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("VERA THIRD"), std::string::npos);
  EXPECT_FALSE(first.out == second.out);
  EXPECT_TRUE(Cli({".", "23", "--codes"}).out == second.out);
}

TEST(ChartCli, MissingDataIsReportedAndNothingIsCreated) {
  FixtureDir dir;
  CliResult r = Cli({dir.path, "12"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("FAMLFILE.DT4 not found"), std::string::npos) << r.err;
  EXPECT_FALSE(Exists(dir.File("FAMLFILE.DT4")));
  EXPECT_EQ(Cli({dir.File("nowhere"), "12"}).status, 1);
}

TEST(ChartCli, BadOptionsGiveTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"dir"},
      {"dir", "12", "extra"},
      {"dir", ""},
      {"dir", "12", "--bogus"},
      {"dir", "12", "--width"},
      {"dir", "12", "--width", "abc"},
      {"dir", "12", "--generations", "-3"},
      {"dir", "12", "--spouse", "0"},
      {"dir", "12", "--spouse", "9"},
      {"dir", "12", "--pages", "X"},
      {"dir", "12", "--pages", "0"},
      {"dir", "12", "--landscape", "5"},
      {"dir", "12", "--landscape", "2", "--lpi", "9"},
      {"dir", "12", "--lpi", "6"},
      {"dir", "12", "--letters", "4", "--sideways"},
      {"dir", "12", "--shadows"},
      {"dir", "12", "--tall", "--long"},
      {"dir", "12", "--long", "--pages", "N"},
      {"dir", "12", "--sideways", "--utf8"},
      {"dir", "12", "--long=yes"},
      {"dir", "12", "-o"},
  };
  for (const auto& args : cases) {
    CliResult r = Cli(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.err.rfind("vovoz4-chart: ", 0), 0u) << shown;
    EXPECT_NE(r.err.find(kChartUsage), std::string::npos) << shown;
    EXPECT_EQ(r.out, "") << shown;
  }
  CliResult help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind(kChartUsage, 0), 0u);
  EXPECT_NE(help.out.find("3 drawn, but persons are left out"), std::string::npos);
  // Options may come anywhere, values also after "=".
  ChartCliOptions o;
  std::string err;
  ASSERT_TRUE(ParseChartArgs({"--width=24", "dir", "--pages", "w", "Thomas Whitfield", "-o", "X.TXT"}, &o, &err))
      << err;
  EXPECT_EQ(o.dir, "dir");
  EXPECT_EQ(o.person, "Thomas Whitfield");
  EXPECT_EQ(o.width, "24");
  EXPECT_EQ(o.pages, "W");
  EXPECT_EQ(o.outFile, "X.TXT");
}

}  // namespace

TEST_F(ChartCliDemo, OutputOntoADataOrSettingsFileIsRefused) {
  std::ofstream(work.File("FOPTIONS.DT4"), std::ios::binary) << "options";
  const std::string person = ReadFileBytes(work.File("data/FAMLFILE.DT4"));
  // The report file and every vector form.
  for (const char* option : {"-o", "--pdf", "--svg", "--png", "--html"})
    for (const char* name : {"data/FAMLFILE.DT4", "data/famlfile.dt4", "FOPTIONS.DT4", "altkeys.dt4"}) {
      CliResult r = Cli({"data", "40", option, name});
      EXPECT_EQ(r.status, 1) << option << " " << name;
      EXPECT_NE(r.err.find(std::string("The file ") + name + " cannot be used: it is the "), std::string::npos) << r.err;
      EXPECT_TRUE(r.out.empty());
    }
  EXPECT_TRUE(ReadFileBytes(work.File("data/FAMLFILE.DT4")) == person);
  EXPECT_EQ(ReadFileBytes(work.File("FOPTIONS.DT4")), "options");
  EXPECT_FALSE(Exists(work.File("altkeys.dt4")));
}

TEST(ChartCli, ControlBytesOfADamagedNameNeverReachTheTerminal) {
  FixtureDir dir(kRefusals);
  ScopedChdir cd(dir.path);
  // Una Third (22) gets a clear-screen, a window title and a bell in her name.
  const std::string damaged = "Una Th\x1b[2J\x1b]0;PWNED\x07\x7f";
  std::string famlfile = ReadFileBytes(dir.File("FAMLFILE.DT4"));
  famlfile.replace(21 * kPersonLen + 5, damaged.size(), damaged);
  WriteFileBytes(dir.File("FAMLFILE.DT4"), famlfile);
  auto onlyPrintable = [](const std::string& text) {
    for (char c : text) {
      auto b = static_cast<unsigned char>(c);
      if (b == '\r' || b == '\n' || b == '\f') continue;
      if (b < 32 || b == 127) return false;
    }
    return true;
  };
  CliResult message = Cli({".", "21"});
  EXPECT_NE(message.err.find("1 Una Th←[2J←]0;PWNED•⌂"), std::string::npos) << message.err;
  CliResult list = Cli({".", "--list", "Una"});
  EXPECT_NE(list.out.find("Una Th←[2J"), std::string::npos) << list.out;
  CliResult chart = Cli({".", "22", "--utf8"});
  ASSERT_EQ(chart.status, 0) << chart.err;
  for (const CliResult* r : {&message, &list, &chart}) {
    EXPECT_TRUE(onlyPrintable(r->out)) << r->out;
    EXPECT_TRUE(onlyPrintable(r->err)) << r->err;
  }
  // A report file keeps the name's bytes as they are.
  ASSERT_EQ(Cli({".", "22", "-o", "OUT.TXT"}).status, 0);
  EXPECT_NE(ReadFileBytes(dir.File("OUT.TXT")).find("\x1b[2J"), std::string::npos);
}
