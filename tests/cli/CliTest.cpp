// medcalc-cli as a user runs it: exit codes, plain and JSON output.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// Runs medcalc-cli with the arguments, under `env` (the test's own
// environment when empty), with no standard input.
CliRun RunCli(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<char*> argv = {const_cast<char*>(MEDCALC_CLI_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid;
    const int spawned =
        posix_spawn(&pid, MEDCALC_CLI_PATH, &actions, nullptr, argv.data(), env.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    CliRun run;
    // Small outputs: reading one pipe after the other cannot block the child.
    run.out = ReadAll(out[0]);
    run.err = ReadAll(err[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(Cli, PrintsEachResultBoxInWritingOrder) {
    const CliRun run = RunCli({"--separator", ",", "bmi", "175", "70"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "IBMResult: Нормальный вес\nIBM: 22,9\nNormalWeight:  60  -  76\n");
    EXPECT_EQ(run.err, "");
}

struct JsonRow {
    std::vector<std::string> args;
    std::string json;
};

class CliJson : public testing::TestWithParam<JsonRow> {};

TEST_P(CliJson, OneObjectPerRunAndExitZero) {
    const CliRun run = RunCli(GetParam().args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, GetParam().json + "\n");
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CliJson,
    testing::Values(JsonRow{{"--json", "--separator", ".", "bmi", "1,75", "70"},
                            R"({"page":"bmi","outcome":"result","boxes":{"IBMResult":"Нормальный вес","IBM":"22.9",)"
                            R"("NormalWeight":" 60  -  76"},"beep":false,"error":null})"},
                    JsonRow{{"--separator=,", "--json", "bmi", "3", "70"},
                            R"({"page":"bmi","outcome":"empty","boxes":{"NormalWeight":"","IBMResult":"","IBM":""},)"
                            R"("beep":false,"error":null})"},
                    JsonRow{{"--json", "--separator", ",", "bmi", "00", "70"},
                            R"({"page":"bmi","outcome":"unchanged","boxes":{},"beep":false,"error":null})"},
                    // A calculation failure is an outcome, not bad usage.
                    JsonRow{{"--json", "--separator", ",", "bmi", "175", "9e99"},
                            R"({"page":"bmi","outcome":"failure","boxes":{},"beep":false,)"
                            R"("error":"Invalid floating point operation"})"},
                    // Texts exactly as given: a leading minus is a text, not an option;
                    // an empty argument and an invalid byte are texts of length 0 and 1.
                    JsonRow{{"--json", "--separator", ",", "bmi", "-175", "70"},
                            R"({"page":"bmi","outcome":"unchanged","boxes":{},"beep":false,"error":null})"},
                    JsonRow{{"--json", "--separator", ",", "bmi", "", "70"},
                            R"({"page":"bmi","outcome":"empty","boxes":{"NormalWeight":"","IBMResult":"","IBM":""},)"
                            R"("beep":false,"error":null})"},
                    JsonRow{{"--json", "--separator", ",", "bmi", "\xFF", "70"},
                            R"({"page":"bmi","outcome":"empty","boxes":{"NormalWeight":"","IBMResult":"","IBM":""},)"
                            R"("beep":false,"error":null})"},
                    JsonRow{{"--json", "--separator", ",", "bmi", "\xFF\xFF", "70"},
                            R"({"page":"bmi","outcome":"unchanged","boxes":{},"beep":false,"error":null})"}));

TEST(Cli, FailureInPlainModeGoesToStandardError) {
    const CliRun run = RunCli({"--separator", ",", "bmi", "175", "9e99"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "medcalc-cli: Invalid floating point operation\n");
}

class CliUsage : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliUsage, IsOneLineOnStandardErrorAndExitTwo) {
    const CliRun run = RunCli(GetParam());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Errors, CliUsage,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"bmi", "175"},
                                         std::vector<std::string>{"bmi", "175", "70", "1"},
                                         std::vector<std::string>{"homa2", "1", "2"},
                                         std::vector<std::string>{"--bogus", "bmi", "175", "70"},
                                         std::vector<std::string>{"--separator", ";", "bmi", "175", "70"},
                                         std::vector<std::string>{"--separator"}, std::vector<std::string>{"--json"}));

TEST(Cli, HelpListsThePages) {
    const CliRun run = RunCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: medcalc-cli"), std::string::npos);
    EXPECT_NE(run.out.find("bmi IBMHeight IBMWeight"), std::string::npos);
}

// Without --separator the decimal point of the user's locale is used, for
// writing results; entries read the same with either separator.
TEST(Cli, DefaultSeparatorComesFromTheUserLocale) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"LC_ALL=ru_RU.UTF-8", "IBM: 22,9\n"},
        {"LC_ALL=C", "IBM: 22.9\n"},
        {"LANG=de_DE.UTF-8", "IBM: 22,9\n"},
        {"LANG=en_US.UTF-8", "IBM: 22.9\n"},
    };
    for (const auto& [locale, line] : rows) {
        const CliRun run = RunCli({"bmi", "1.75", "70"}, {locale});
        EXPECT_EQ(run.exitCode, 0) << locale;
        EXPECT_NE(run.out.find(line), std::string::npos) << locale << ": " << run.out;
    }
}

}  // namespace
