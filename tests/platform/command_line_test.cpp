/*
 * Pins the command line parser and the texts built around it. One option table drives the parsing,
 * the help and the completion list, so the tests feed small tables to each and compare whole
 * results. ParseCommandLine fills a CommandLine with options and operands in the order given, or
 * returns false with the reason in a string. Wording and column positions are compared exactly, so
 * a change to a message or to the help layout must be made here too.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

// Here -o and --output are two separate options, not an alias pair, so each keeps its own value in
// the tests below.
const std::vector<OptionSpec> kSpecs = {{"--force"}, {"-o", "FILE"}, {"--output", "FILE"}};

const CommandText kText = {"vovoz4-x", "usage: vovoz4-x [--force] [-o FILE] IN\n", "  --force  ...\n"};

}  // namespace

TEST(CommandLineTest, ReadsOptionsValuesAndOperandsInOrder) {
  CommandLine cl;
  std::string why;
  // A lone "-" is an operand. The "--" is dropped and ends the options, so the --force and -o
  // after it are operands as well.
  ASSERT_TRUE(ParseCommandLine({"in", "--force", "-o", "a.png", "--output=b.png", "-", "--", "--force", "-o"},
                               kSpecs, &cl, &why))
      << why;
  EXPECT_EQ(cl.operands, (std::vector<std::string>{"in", "-", "--force", "-o"}));
  EXPECT_TRUE(cl.Has("--force"));
  EXPECT_EQ(cl.Value("-o"), "a.png");
  EXPECT_EQ(cl.Value("--output"), "b.png");
  EXPECT_EQ(cl.Value("--missing", "dflt"), "dflt");
  EXPECT_FALSE(cl.help || cl.version);
  // A value may itself start with a dash, and the last use of an option wins.
  ASSERT_TRUE(ParseCommandLine({"-o", "-x.png", "-o", "--y"}, kSpecs, &cl, &why));
  EXPECT_EQ(cl.Value("-o"), "--y");
  // The same object held four operands after the first parse, so an empty list shows that each
  // parse starts afresh.
  EXPECT_TRUE(cl.operands.empty());
}

TEST(CommandLineTest, HelpAndVersionAreAlwaysKnown) {
  CommandLine cl;
  std::string why;
  ASSERT_TRUE(ParseCommandLine({"--help"}, {}, &cl, &why));
  EXPECT_TRUE(cl.help);
  // Neither -h nor --help is in kSpecs; the parser knows them by itself.
  ASSERT_TRUE(ParseCommandLine({"in", "-h"}, kSpecs, &cl, &why));
  EXPECT_TRUE(cl.help);
  ASSERT_TRUE(ParseCommandLine({"--version"}, {}, &cl, &why));
  EXPECT_TRUE(cl.version);
  // The parse before this one set help, which must not carry over.
  EXPECT_FALSE(cl.help);
}

// An option table: names and an alias, a fixed set of values, the help.
TEST(CommandLineTest, TheOptionTableGivesAliasesChoicesAndTheHelp) {
  const std::vector<OptionSpec> table = {
      {.name = "--output", .value = "FILE", .alias = "-o", .help = "write FILE"},
      {.name = "--lpi", .value = "6|7|8", .choices = {"6", "7", "8"}, .help = "lines per inch"},
      {.name = "--paper", .value = "SIZE", .choices = {"A4", "letter"}, .help = "A4 or letter\n(the default A4)"},
      {.name = "--orientation", .value = "portrait|landscape", .help = "upright or turned", .groupStart = true},
      {.name = "--quiet"},
  };
  CommandLine cl;
  std::string why;
  // An alias is recorded under the main name, so -o gives --output. LETTER matches the choice
  // letter without regard to case but is kept as typed.
  ASSERT_TRUE(ParseCommandLine({"-o", "a", "--lpi=7", "--paper", "LETTER", "--output", "b"}, table, &cl, &why)) << why;
  const std::vector<std::pair<std::string, std::string>> want = {
      {"--output", "a"}, {"--lpi", "7"}, {"--paper", "LETTER"}, {"--output", "b"}};
  // The list keeps repeated options in order; picking the last use is left to Value.
  EXPECT_EQ(cl.options, want);
  EXPECT_FALSE(ParseCommandLine({"--lpi", "9"}, table, &cl, &why));
  EXPECT_EQ(why, "--lpi takes 6, 7 or 8");
  EXPECT_FALSE(ParseCommandLine({"--paper=B5"}, table, &cl, &why));
  EXPECT_EQ(why, "--paper takes A4 or letter");
  // Help texts start at column 22. The --orientation entry is too long for that, so its text moves
  // to the next line. A group start puts a blank line before the option, and --quiet, having no
  // help text, is left out.
  EXPECT_EQ(OptionHelp(table),
            "  -o, --output FILE   write FILE\n"
            "  --lpi 6|7|8         lines per inch\n"
            "  --paper SIZE        A4 or letter\n"
            "                      (the default A4)\n"
            "\n"
            "  --orientation portrait|landscape\n"
            "                      upright or turned\n");
}

// The table the build writes the bash completion from: every name, what
// the option takes, its choices and offered values; --completion asks for it.
TEST(CommandLineTest, TheCompletionTableComesFromTheOptionTable) {
  const std::vector<OptionSpec> table = {
      {.name = "--output", .value = "FILE", .alias = "-o"},
      {.name = "--paper", .value = "SIZE", .choices = {"A4", "letter"}},
      {.name = "--pages", .value = "N|WIDTH", .offered = {"N"}},
      {.name = "--quiet"},
  };
  // An alias gets a line of its own, "-" stands for an option without a value, and offered values
  // are listed just as choices are.
  EXPECT_EQ(CompletionText(table),
            "--output FILE\n"
            "-o FILE\n"
            "--paper SIZE A4 letter\n"
            "--pages N|WIDTH N\n"
            "--quiet -\n"
            "--help -\n"
            "--version -\n");
  CommandLine cl;
  std::string why;
  ASSERT_TRUE(ParseCommandLine({"--completion"}, table, &cl, &why)) << why;
  EXPECT_TRUE(cl.completion && !cl.help && !cl.version);
  EXPECT_FALSE(ParseCommandLine({"--completion=x"}, table, &cl, &why));
}

// An optional value: the next argument is taken only when it is a choice.
TEST(CommandLineTest, AnOptionalValueIsTakenOnlyWhenItIsAChoice) {
  // The choices decide what is accepted, here 1 and 2; the value text 1-4 is only shown in the
  // help.
  const std::vector<OptionSpec> table = {
      {.name = "--landscape", .value = "1-4", .choices = {"1", "2"}, .help = "paper", .valueOptional = true}};
  using Options = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::vector<std::string> args;
    Options options;
    std::vector<std::string> operands;
  } cases[] = {
      {{"--landscape", "2", "in"}, {{"--landscape", "2"}}, {"in"}},
      {{"--landscape", "in"}, {{"--landscape", ""}}, {"in"}},
      {{"in", "--landscape"}, {{"--landscape", ""}}, {"in"}},
      {{"--landscape", "5"}, {{"--landscape", ""}}, {"5"}},
      {{"--landscape", "--landscape", "1"}, {{"--landscape", ""}, {"--landscape", "1"}}, {}},
      {{"--", "--landscape"}, {}, {"--landscape"}},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string why;
    ASSERT_TRUE(ParseCommandLine(c.args, table, &cl, &why)) << why;
    // The second argument labels a failure, so every case needs at least two.
    EXPECT_EQ(cl.options, c.options) << c.args[1];
    EXPECT_EQ(cl.operands, c.operands) << c.args[1];
  }
  CommandLine cl;
  std::string why;
  // As a separate argument, 5 became an operand above; joined with "=" it can only be the value,
  // so it is refused.
  EXPECT_FALSE(ParseCommandLine({"--landscape=5"}, table, &cl, &why));  // a value given is checked
  EXPECT_EQ(why, "--landscape takes 1 or 2");
  EXPECT_EQ(OptionHelp(table), "  --landscape [1-4]   paper\n");
}

TEST(CommandLineTest, BadCommandLinesNameTheFault) {
  // --forc shows that a shortened name is not completed to --force.
  struct Case {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"in", "-x"}, "unknown option -x"},
      {{"--forc"}, "unknown option --forc"},
      {{"-o"}, "-o needs FILE"},
      {{"--force=yes"}, "--force takes no value"},
      {{"--help=yes"}, "--help takes no value"},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string why;
    EXPECT_FALSE(ParseCommandLine(c.args, kSpecs, &cl, &why)) << c.args[0];
    EXPECT_EQ(why, c.why);
  }
}

TEST(CommandLineTest, TextsStartWithTheCommandName) {
  // An error puts the usage line straight after the fault, while the help has a blank line between
  // usage and options.
  EXPECT_EQ(UsageErrorText(kText, "unknown option --bogus"),
            "vovoz4-x: unknown option --bogus\nusage: vovoz4-x [--force] [-o FILE] IN\n");
  EXPECT_EQ(HelpText(kText), "usage: vovoz4-x [--force] [-o FILE] IN\n\n  --force  ...\n");
  std::string v = VersionText("vovoz4-x");
  // A match at position 0 means the text starts this way; the version that follows is not pinned.
  EXPECT_EQ(v.rfind("vovoz4-x (VOVOZ4) ", 0), 0u) << v;
  EXPECT_EQ(v.back(), '\n');
  EXPECT_NE(v.find("\nCopyright (c) 2027 The VOVOZ4 developers\nFree software under the MIT licence"), std::string::npos) << v;
}
