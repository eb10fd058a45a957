// The console front end's own rules: where --data may stand, and what
// verify says about a data folder without a library index.
#include <gtest/gtest.h>

#include "base/file_ops.h"
#include "cli_run.h"
#include "library/index_files.h"

TEST(ConsoleOptions, DataMayFollowTheCommandName) {
  TempFolder tmp;
  ASSERT_TRUE(create_directory_tree(tmp.path() + L"Auralith"));
  ASSERT_TRUE(write_index_files(tmp.path() + L"Auralith", LibraryIndexBuilder().files()));
  // --data is placed before the command, after it, and after another option. Each form must
  // succeed and report an empty library.
  for (const std::wstring& arguments : {L"--data " + quoted(tmp) + L" verify", L"verify --data " + quoted(tmp),
                                        L"verify --json --data " + quoted(tmp)}) {
    SCOPED_TRACE(std::string(arguments.begin(), arguments.end()));
    const CliRun run = run_cli(arguments, tmp);
    EXPECT_EQ(run.exit_code, 0u) << run.err;
    EXPECT_NE(run.out.find("0 Total Albums"), std::string::npos) << run.out;
  }
  // --data without a value is a usage error, exit 1, and the message names the option.
  const CliRun missing = run_cli(L"verify --data", tmp);
  EXPECT_EQ(missing.exit_code, 1u);
  EXPECT_NE(missing.err.find("--data"), std::string::npos) << missing.err;
}

// A folder with no index files at all: exit 2, and a message that suggests a scan.
TEST(ConsoleOptions, VerifyWithoutALibraryIndexSuggestsAScan) {
  TempFolder tmp;
  const CliRun run = run_cli(L"verify --data " + quoted(tmp), tmp);
  EXPECT_EQ(run.exit_code, 2u);
  EXPECT_NE(run.err.find("no library index"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("tallydisc-cli scan"), std::string::npos) << run.err;
  // The message must not be the one given for an inconsistent index, which the albums tests expect
  // in that other case.
  EXPECT_EQ(run.err.find("Error reading internal indexes"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}
