// What every command shares at its command line: --help and --version, the
// reading of options and operands, and the message for a bad command line
// (one line naming the fault, then the usage, on standard error, exit
// status 2).
#pragma once

#include <string>
#include <vector>

// The texts of one command.
struct CommandText {
  std::string name;   // "vovoz4-chart"
  std::string usage;  // "usage: ..." lines, each ending in a newline
  std::string help;   // what --help prints after the usage: purpose, options
};

// One option a command takes, as a row of the command's option table: what
// the parser, the help text and a completion generator read.
struct OptionSpec {
  const char* name;                    // "--output", "--force"
  const char* value = nullptr;         // the argument's name ("FILE", "1-4"); null: takes none
  const char* alias = nullptr;         // another name for it ("-o")
  std::vector<const char*> choices{};  // the fixed set of values (any letter case); empty: any
  const char* help = nullptr;          // its description in the help ("\n" starts a further line)
  bool groupStart = false;             // a blank line before it in the help
  // Values completion offers for an option that also takes others (the
  // page widths N, C and W of a number of characters); choices are offered
  // anyway.
  std::vector<const char*> offered{};
  // The value may be left out: the next argument is the value only when it
  // is one of the choices; the option alone is recorded with the value "".
  bool valueOptional = false;
};

// The arguments of one command line, options in the order given.
struct CommandLine {
  std::vector<std::pair<std::string, std::string>> options;  // name, value
  std::vector<std::string> operands;
  bool help = false, version = false;
  bool completion = false;  // --completion: print CompletionText and stop

  bool Has(const std::string& name) const;
  // The value of the last use of the option, or fallback.
  std::string Value(const std::string& name, const std::string& fallback = "") const;
};

// "vovoz4-chart (VOVOZ4) 1.0.0, git 2138588\n" (the commit when the build
// was configured in a checkout), then the copyright and licence lines.
std::string VersionText(const std::string& name);
std::string HelpText(const CommandText& c);
// "vovoz4-chart: WHY\n" and the usage.
std::string UsageErrorText(const CommandText& c, const std::string& why);

// "--name=value" becomes "--name" and value; false (both unchanged) for an
// argument without "=" or not starting with "--".
bool SplitInlineValue(std::string* arg, std::string* value);

// Reads args (without the program name): --help (or -h) and --version
// always, the options in specs as "--name VALUE", "--name=VALUE" or
// "-o VALUE" (an alias is recorded under the option's name), everything
// else as operands; "--" ends the options and "-" is an operand (an option
// whose value is optional takes the next argument only when it is one of its
// choices). False with
// the reason in *why for an unknown option, a missing value, a value given
// to an option that takes none, or a value outside an option's choices.
bool ParseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                      CommandLine* out, std::string* why);

// The option lines of a help text: "  -o, --output FILE   description"
// ("--landscape [1-4]" for an optional value),
// the description starting in column 23 (on a line of its own below a
// longer name), for every option with a help text.
std::string OptionHelp(const std::vector<OptionSpec>& specs);

// What the build reads to write the bash completion (the hidden option
// --completion prints it): one line per option name (an alias has its own),
// "NAME VALUE WORD...", VALUE the argument's name or "-" for an option that
// takes none, the WORDs its choices and offered values; --help and --version
// last. The build fails on a word that a completion script cannot carry.
std::string CompletionText(const std::vector<OptionSpec>& specs);

// The start of a main: parses the command line. Prints the help or the
// version on standard output (status 0), or the usage error on standard
// error (status 2), and returns false with *status set when the command
// has nothing more to do.
bool StartCommand(const CommandText& c, int argc, char** argv, const std::vector<OptionSpec>& specs,
                  CommandLine* out, int* status);

// The end of a main that gathered what it writes: out to standard output,
// then err to standard error, and the end every command has (EndCommand):
// a failed write of either turns status 0 into 1, and one of standard
// output is said on standard error. Returns the status.
int FinishCommand(const std::string& name, int status, const std::string& out, const std::string& err);

// Prints UsageErrorText on standard error; returns 2.
int ReportUsageError(const CommandText& c, const std::string& why);
