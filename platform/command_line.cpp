/*
 * Turns a command's arguments into a CommandLine record and makes the texts and exit statuses that
 * go with it. StartCommand comes first: it runs ParseCommandLine on argv against the command's
 * option table, then either hands back the filled record or prints a text and tells the caller to
 * stop. Options are recorded under the name in the table, so Has and Value must be asked for that
 * name, not for an alias. FinishCommand comes last and settles the exit status.
 */
#include "platform/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "platform/text.h"

// Written by the build when it is configured: the project version and the
// commit of the checkout.
#include "vovoz4_version.h"

bool CommandLine::Has(const std::string& name) const {
  for (const auto& [n, v] : options)
    if (n == name) return true;
  return false;
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
  std::string value = fallback;
  // The loop runs to the end so that a later use replaces an earlier one: --width 3 --width 4
  // gives "4". An option recorded without its optional value gives "", not the fallback.
  for (const auto& [n, v] : options)
    if (n == name) value = v;
  return value;
}

std::string VersionText(const std::string& name) {
  std::string text = name + " (VOVOZ4) " + VOVOZ4_VERSION;
  if (*VOVOZ4_GIT_COMMIT) text += std::string(", git ") + VOVOZ4_GIT_COMMIT;
  return text +
         "\nCopyright (c) 2027 The VOVOZ4 developers\n"
         "Free software under the MIT licence, with no warranty.\n";
}

std::string HelpText(const CommandText& c) { return c.usage + "\n" + c.help; }

std::string UsageErrorText(const CommandText& c, const std::string& why) {
  return c.name + ": " + why + "\n" + c.usage;
}

bool SplitInlineValue(std::string* arg, std::string* value) {
  // Only the first "=" splits: --title=a=b becomes --title and a=b.
  size_t eq = arg->find('=');
  if (arg->rfind("--", 0) != 0 || eq == std::string::npos) return false;
  *value = arg->substr(eq + 1);
  arg->resize(eq);
  return true;
}

bool ParseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                      CommandLine* out, std::string* why) {
  *out = CommandLine{};
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    // An empty argument is an operand too. Anything longer that starts with "-" is read as an
    // option, so an operand such as -5 has to come after "--".
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      out->operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    std::string value;
    const bool inlineValue = SplitInlineValue(&a, &value);
    // Matched before the table, so a row of the same name in specs is not reached. Reading goes on
    // afterwards: a bad argument later in the line still fails, even after --help.
    if (a == "--help" || a == "-h" || a == "--version" || a == "--completion") {
      if (inlineValue) return *why = a + " takes no value", false;
      (a == "--version" ? out->version : a == "--completion" ? out->completion : out->help) = true;
      continue;
    }
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : specs)
      if (a == s.name || (s.alias && a == s.alias)) spec = &s;
    if (!spec) return *why = "unknown option " + a, false;
    auto isChoice = [&](const std::string& v) {
      for (const char* c : spec->choices)
        if (SameIgnoringAsciiCase(v, c)) return true;
      return false;
    };
    if (!spec->value) {
      if (inlineValue) return *why = a + " takes no value", false;
    } else if (!inlineValue) {
      // With the choices 1 to 4, "--landscape 3" takes the 3, while "--landscape chart" records ""
      // and leaves chart to the next turn of the loop as an operand. An option without choices can
      // get its optional value only through "=".
      if (spec->valueOptional && (i + 1 >= args.size() || !isChoice(args[i + 1]))) {
        out->options.emplace_back(spec->name, "");
        continue;
      }
      if (i + 1 >= args.size()) return *why = a + " needs " + spec->value, false;
      // Taken whatever it looks like: "--output --force" makes --force the value.
      value = args[++i];
    }
    if (!spec->choices.empty()) {
      if (!isChoice(value)) {
        std::string list;
        for (size_t k = 0; k < spec->choices.size(); ++k)
          list += (k == 0 ? "" : k + 1 == spec->choices.size() ? " or " : ", ") + std::string(spec->choices[k]);
        return *why = a + " takes " + list, false;
      }
    }
    out->options.emplace_back(spec->name, value);
  }
  return true;
}

std::string OptionHelp(const std::vector<OptionSpec>& specs) {
  constexpr size_t kColumn = 22;  // blanks before a description
  std::string text;
  for (const OptionSpec& s : specs) {
    if (!s.help) continue;
    if (s.groupStart) text += "\n";
    std::string names = std::string("  ") + (s.alias ? std::string(s.alias) + ", " : "") + s.name;
    if (s.value) names += s.valueOptional ? std::string(" [") + s.value + "]" : std::string(" ") + s.value;
    // "  -o, --output FILE" has 19 characters and is padded to 22; names of 22 or more would touch
    // the description, which therefore moves to the next line.
    text += names.size() < kColumn ? Pad(names, kColumn) : names + "\n" + std::string(kColumn, ' ');
    for (const char* c = s.help; *c; ++c) text += *c == '\n' ? "\n" + std::string(kColumn, ' ') : std::string(1, *c);
    text += "\n";
  }
  return text;
}

std::string CompletionText(const std::vector<OptionSpec>& specs) {
  std::string text;
  auto line = [&](const char* name, const OptionSpec& s) {
    text += name + std::string(" ") + (s.value ? s.value : "-");
    for (const std::vector<const char*>* words : {&s.choices, &s.offered})
      for (const char* w : *words) text += std::string(" ") + w;
    text += "\n";
  };
  // Unlike OptionHelp this does not test help, so options hidden from the help text get a line as
  // well.
  for (const OptionSpec& s : specs) {
    line(s.name, s);
    if (s.alias) line(s.alias, s);
  }
  return text + "--help -\n--version -\n";
}

bool StartCommand(const CommandText& c, int argc, char** argv, const std::vector<OptionSpec>& specs,
                  CommandLine* out, int* status) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string why;
  if (!ParseCommandLine(args, specs, out, &why)) {
    *status = ReportUsageError(c, why);
    return false;
  }
  // If several are given, completion goes before help and help before version. *status is written
  // only on the paths that return false.
  if (out->help || out->version || out->completion) {
    std::string text = out->completion ? CompletionText(specs) : out->help ? HelpText(c) : VersionText(c.name);
    std::fwrite(text.data(), 1, text.size(), stdout);
    *status = 0;
    return false;
  }
  return true;
}

int ReportUsageError(const CommandText& c, const std::string& why) {
  std::string text = UsageErrorText(c, why);
  std::fwrite(text.data(), 1, text.size(), stderr);
  return 2;
}

int FinishCommand(const std::string& name, int status, const std::string& out, const std::string& err) {
  int why = 0;
  if (!WriteAll(STDOUT_FILENO, out, &why)) {
    std::fprintf(stderr, "%s: standard output: %s\n", name.c_str(), std::strerror(why));
    // A status that already tells of a failure is kept; only 0 becomes 1.
    if (status == 0) status = 1;
  }
  if (!WriteAll(STDERR_FILENO, err, &why) && status == 0) status = 1;
  return EndCommand(name.c_str(), status);
}
