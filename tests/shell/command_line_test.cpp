/*
 * Tests the command-line parsing from the outside. split_arguments turns a whole command line into
 * the arguments after the program path, read_options turns those arguments into name and value
 * pairs, and find_option looks one of those pairs up by name. Each table case is run through the
 * parser and compared whole. The line itself is printed on failure, so a broken case names itself.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, ArgumentsFollowTheProgramPathQuotedOrNot) {
  struct Case {
    const wchar_t* line;
    std::vector<std::wstring> args;
  };
  // The program path is dropped whether it is quoted or not. Quotes group text and then vanish, so
  // a"b c"d joins into one argument. Backslashes before a quote pair up: \" gives a literal quote,
  // and \\" gives one backslash followed by a closing quote. A quote left open runs to the end of
  // the line.
  const Case cases[] = {
      {LR"("C:\Program Files\Auralith\tallydisc.exe" -crashed crash-7.dmp)", {L"-crashed", L"crash-7.dmp"}},
      {LR"(C:\Auralith\tallydisc.exe   -crashed	crash-7.dmp  )", {L"-crashed", L"crash-7.dmp"}},
      {LR"("C:\a b\x.exe")", {}},
      {LR"(x.exe)", {}},
      {L"", {}},
      {LR"("x.exe"-a)", {L"-a"}},
      {LR"(x.exe "two words" "" end)", {L"two words", L"", L"end"}},
      {LR"(x.exe a"b c"d)", {L"ab cd"}},
      // Backslashes count only before a quote.
      {LR"(x.exe C:\dir\ a\\b)", {LR"(C:\dir\)", LR"(a\\b)"}},
      {LR"(x.exe a\"b "c\\" d)", {LR"(a"b)", LR"(c\)", L"d"}},
      {LR"(x.exe "unterminated rest)", {L"unterminated rest"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_arguments(c.line), c.args) << c.line;
}

TEST(CommandLine, OptionsTakeTheirValueAfterAnEqualsSignOrAsTheNextArgument) {
  struct Case {
    const wchar_t* line;
    std::vector<std::pair<std::wstring, std::wstring>> options;
  };
  // A value given after an equals sign keeps any later equals signs. Arguments are unquoted before
  // they are read as options, so a quoted "-crashed" still names an option and a quoted value may
  // hold spaces.
  const Case cases[] = {
      {L"x.exe -crashed crash-1.dmp", {{L"crashed", L"crash-1.dmp"}}},
      {L"x.exe --crashed=crash-1.dmp", {{L"crashed", L"crash-1.dmp"}}},
      {L"x.exe -crashed=a=b", {{L"crashed", L"a=b"}}},
      {L"x.exe -crashed= next", {{L"crashed", L""}}},           // "=" ends the value
      {L"x.exe -a -b value", {{L"a", L""}, {L"b", L"value"}}},  // a dash starts the next option
      {L"x.exe -a \"\" -b", {{L"a", L""}, {L"b", L""}}},
      {L"x.exe stray -a 1 loose", {{L"a", L"1"}}},              // non-options are skipped
      {L"x.exe ---a 1", {{L"-a", L"1"}}},                       // at most two dashes go
      {L"x.exe - -- -=v", {}},                                  // no name: no option
      {L"x.exe \"-crashed\" \"crash 1.dmp\"", {{L"crashed", L"crash 1.dmp"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::wstring, std::wstring>> got;
    for (const auto& o : read_options(c.line)) got.emplace_back(o.name, o.value);
    EXPECT_EQ(got, c.options) << c.line;
  }
}

TEST(CommandLine, FindOptionFoldsAsciiCaseAndTakesTheFirst) {
  // Both "--CRASHED first" and "-Crashed second" match "crashed", and the earlier one wins.
  // "-other" has no value and so gives an empty string, which is not the nullopt given for an
  // absent name. "crash" does not match as a prefix of "crashed".
  const auto options = read_options(L"x.exe --CRASHED first -Crashed second -other");
  EXPECT_EQ(find_option(options, L"crashed"), L"first");
  EXPECT_EQ(find_option(options, L"OTHER"), L"");
  EXPECT_EQ(find_option(options, L"crash"), std::nullopt);
  // Only ASCII letters fold: the dotless capital I is not "i".
  EXPECT_EQ(find_option(read_options(L"x.exe -CRASHED\u0130 v"), L"crashedi"), std::nullopt);
}
