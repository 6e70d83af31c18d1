/*
 * Checks how the arguments of vovoz4-print are read, without printing anything. Each case hands a
 * list of words to ReadPrintCommandLine through one helper, then looks at the status, the options
 * filled in and the two texts. One test covers accepted command lines, help and version; the other
 * covers refused ones.
 */
#include "output/print_options.h"

#include <gtest/gtest.h>

#include "tools/test_fixture.h"

namespace {

struct Read {
  // -1 when the options were read and work can go on, 0 after help or version, 2 for bad
  // arguments.
  int status;
  PrintOptions o;
  std::string out, err;
};

// Starts from a fresh Read, so no option carries over from an earlier call.
Read ReadArgs(const std::vector<std::string>& args) {
  Read r;
  r.status = ReadPrintCommandLine(args, &r.o, &r.out, &r.err);
  return r;
}

}  // namespace

TEST(PrintOptions, ReadsEveryOptionOnce) {
  FixtureDir dir;
  // The file must exist, since --lp followed by its path has to take it as input, not as a queue
  // name.
  WriteFileBytes(dir.File("chart.prn"), "x");
  const std::string file = dir.File("chart.prn");
  Read r = ReadArgs({"-o", "out.pdf", "--lp", "laser", "--auto-lf", "--paper-length=60", file});
  ASSERT_EQ(r.status, -1) << r.err;
  EXPECT_EQ(r.o.output, "out.pdf");
  EXPECT_TRUE(r.o.lp);
  EXPECT_EQ(r.o.queue, "laser");
  EXPECT_TRUE(r.o.settings.autoLineFeed);
  EXPECT_EQ(r.o.settings.paperLength, 60);
  EXPECT_EQ(r.o.input, file);
  EXPECT_EQ(r.o.verbose, 1);  // a file given: the report is on

  // A word after --lp that names a file is the input; an option is not a queue.
  r = ReadArgs({"--lp", file, "-q"});
  EXPECT_EQ(r.o.queue, "");
  EXPECT_EQ(r.o.input, file);
  EXPECT_EQ(r.o.verbose, 0);
  r = ReadArgs({"--lp", "-v"});
  EXPECT_TRUE(r.o.lp && r.o.queue.empty() && r.o.verbose == 1 && r.o.input.empty());
  // Joined with =, the value is the queue, space included.
  r = ReadArgs({"--lp=my queue", "-"});
  EXPECT_EQ(r.o.queue, "my queue");
  EXPECT_EQ(r.o.verbose, 0);  // standard input: quiet unless asked

  r = ReadArgs({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: vovoz4-print", 0), 0u);
  EXPECT_NE(r.out.find("Exit status"), std::string::npos);
  r = ReadArgs({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("vovoz4-print (VOVOZ4) ", 0), 0u);
}

TEST(PrintOptions, BadArgumentsGiveTheReasonAndTheUsage) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"-x", "in.prn"}, "unknown option -x"},
      {{"--auto-lf=1"}, "--auto-lf takes no value"},
      {{"-o"}, "-o needs FILE.pdf"},
      {{"in.prn", "--paper-length"}, "--paper-length needs INCHES"},
      {{"--paper-length", "0.5"}, "the paper length is 1 to 100 inches"},
      {{"--paper-length", "101"}, "the paper length is 1 to 100 inches"},
      {{"--paper-length", "11in"}, "the paper length is 1 to 100 inches"},
      {{"--paper-length", ""}, "the paper length is 1 to 100 inches"},
      {{"one.prn", "two.prn"}, "unexpected argument two.prn"},
  };
  // 0.5 and 101 lie outside the range, while 11in has text after its number; each gets the same
  // reason.
  for (const auto& c : cases) {
    Read r = ReadArgs(c.args);
    EXPECT_EQ(r.status, 2) << c.why;
    // Only the first line is compared; the usage must start a later one.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("vovoz4-print: ") + c.why);
    EXPECT_NE(r.err.find("\nusage: vovoz4-print"), std::string::npos) << c.why;
    EXPECT_EQ(r.out, "") << c.why;
  }
}
