// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// medcalc-cli as a user runs it: exit codes, plain and JSON output.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Io.h"
#include "Pages.h"
#include "RecordReader.h"
#include "UnitOptions.h"
#include "Units.h"

extern char** environ;

namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err = {};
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
// environment when empty), with `input` as its standard input.
CliRun RunCli(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
              const std::string& input = "") {
    std::vector<char*> argv = {const_cast<char*>(MEDCALC_CLI_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    // The child may end (a usage error) before it reads its input: the
    // write below then fails with EPIPE instead of killing the test, while
    // the child keeps SIGPIPE at its default.
    signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid;
    const int spawned =
        posix_spawn(&pid, MEDCALC_CLI_PATH, &actions, &attributes, argv.data(), env.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Small inputs and outputs: they fit the pipes, so writing all input,
    // then reading one pipe after the other, cannot block the child. A
    // child that has already ended leaves the input unread (EPIPE).
    if (!input.empty() && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()) &&
        errno != EPIPE) {
        return {};
    }
    close(in[1]);
    CliRun run;
    run.out = ReadAll(out[0]);
    run.err = ReadAll(err[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// The lines of an output, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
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
    // A record without a result says why on standard error and exits 1.
    std::string err = {};
    // Plausibility warnings: in the object's list (written "warnings":[]
    // in `json`) and each on standard error before the reason.
    std::vector<std::string> warnings = {};
};

// The case's name is its command line.
void PrintTo(const JsonRow& row, std::ostream* os) { *os << testing::PrintToString(row.args); }

class CliJson : public testing::TestWithParam<JsonRow> {};

TEST_P(CliJson, OneObjectPerRunExitOneWithoutAResult) {
    const JsonRow& row = GetParam();
    const CliRun run = RunCli(row.args);
    std::string json = row.json, err, list;
    for (const std::string& warning : row.warnings) {
        list += (list.empty() ? "\"" : ",\"") + warning + "\"";
        err += "medcalc-cli: warning: " + warning + "\n";
    }
    json.replace(json.find("\"warnings\":[]"), 13, "\"warnings\":[" + list + "]");
    if (!row.err.empty()) err += "medcalc-cli: " + row.err + "\n";
    EXPECT_EQ(run.exitCode, row.err.empty() ? 0 : 1);
    EXPECT_EQ(run.out, json + "\n");
    EXPECT_EQ(run.err, err);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CliJson,
    testing::Values(
        JsonRow{{"--json", "--separator", ",", "neutrophils", "2", "5", "60", "8"},
                R"({"page":"neutrophils","outcome":"result","boxes":{"Neutrophil":"67,00","Neutr_a":" 5,36"},)"
                R"("beep":false,"error":null,"message":null,"warnings":[],"units":{"Leucocyte":"10^9/L"}})"},
        // Neutrophil is written before the absolute count fails.
        JsonRow{{"--json", "--separator", ",", "neutrophils", "1", "1", "1e14", "1e5"},
                R"({"page":"neutrophils","outcome":"failure","boxes":{"Neutrophil":"100000000000002,00",)"
                R"("Neutr_a":""},"beep":false,"error":"Invalid floating point operation",)"
                R"("message":"Invalid floating point operation","warnings":[],"units":{"Leucocyte":"10^9/L"}})",
                "Invalid floating point operation",
                {"Сегментоядерные вне диапазона 0–100 %",
                 "Лейкоциты вне диапазона 0,1–100 ·10^9/л: если это клетки в мкл, разделите на 1000"}},
        JsonRow{{"--json", "--separator", ".", "homa", "10", "5,5"},
                R"({"page":"homa","outcome":"result","boxes":{"HOMAIndex":" 2.44"},"beep":false,"error":null,)"
                R"("message":null,"warnings":[],"units":{"Insulin":"uIU/mL","Glucose":"mmol/L"}})"},
        // An entry that is no number never reaches the page.
        JsonRow{{"--json", "--separator", ",", "maddrey", "1,5,", "12", "100"},
                R"({"page":"maddrey","outcome":"invalid","boxes":{},"beep":false,"error":null,)"
                R"("message":"PT_Patient: \"1,5,\" is not a number","warnings":[],"units":{"Bilirubin":"umol/L"}})",
                "PT_Patient: \"1,5,\" is not a number"},
        JsonRow{{"--json", "--separator", ",", "child-pugh", "51", "27", "7", "2", "2"},
                R"({"page":"child-pugh","outcome":"result","boxes":{"ctpPoints":"15","ctpClass":"C",)"
                R"("ctpOneYearSurvival":"45%","ctpTwoYearSurvival":"35%"},"beep":false,"error":null,)"
                R"("message":null,"warnings":[],"units":{"ctpBilirubin":"umol/L","ctpSerumAlbumin":"g/L"}})"},
        // The lists take the window's texts and short forms.
        JsonRow{{"--json", "--separator", ",", "child-pugh", "51", "27", "7", "Рефрактерный", "III-IV"},
                R"({"page":"child-pugh","outcome":"result","boxes":{"ctpPoints":"15","ctpClass":"C",)"
                R"("ctpOneYearSurvival":"45%","ctpTwoYearSurvival":"35%"},"beep":false,"error":null,)"
                R"("message":null,"warnings":[],"units":{"ctpBilirubin":"umol/L","ctpSerumAlbumin":"g/L"}})"},
        JsonRow{
            {"--json", "--separator", ",", "--alcohol", "meld", "400", "500", "4"},
            R"({"page":"meld","outcome":"result","boxes":{"MeldInfo":"71.3%","MeldIndex":" 42,7"},)"
            R"("beep":false,"error":null,"message":null,"warnings":[],"units":{"MeldCreatinine":"umol/L","MeldBilirubin":"umol/L"}})"},
        JsonRow{{"--json", "--alcohol", "--separator", ",", "meld", "88,4", "17,1", "1"},
                R"({"page":"meld","outcome":"empty","boxes":{"MeldInfo":"","MeldIndex":""},)"
                R"("beep":false,"error":null,"message":"the score is 0 or below: the page shows no score",)"
                R"("warnings":[],"units":{"MeldCreatinine":"umol/L","MeldBilirubin":"umol/L"}})",
                "the score is 0 or below: the page shows no score"},
        JsonRow{
            {"--json", "--separator", ",", "meld", "abc", "50", "1.5"},
            R"({"page":"meld","outcome":"invalid","boxes":{},"beep":false,"error":null,)"
            R"("message":"MeldCreatinine: \"abc\" is not a number","warnings":[],"units":{"MeldCreatinine":"umol/L","MeldBilirubin":"umol/L"}})",
            "MeldCreatinine: \"abc\" is not a number"},
        // Bilirubin rising from day 0 to day 7, renal insufficiency: 0,846577 (Louvet 2007's model).
        JsonRow{
            {"--json", "--separator", ",", "lille", "60", "25", "300", "310", "130", "20"},
            R"({"page":"lille","outcome":"result","boxes":{"LilleScore":"0,8466",)"
            R"("LilleInfo":"ответа нет"},"beep":false,"error":null,)"
            R"("message":null,"warnings":[],"units":{"LilleAlbumin":"g/L","LilleBilirubin0":"umol/L","LilleBilirubin7":"umol/L","LilleCreatinine":"umol/L"}})"},
        // A negative time is no measurement: the page's failure, with the beep it asks for.
        JsonRow{
            {"--json", "--separator", ",", "lille", "50", "30", "300", "200", "100", "-16"},
            R"({"page":"lille","outcome":"failure","boxes":{"LilleScore":"","LilleInfo":""},"beep":true,)"
            R"json("error":null,"message":"the page gives no result for these values (failure)","warnings":[],"units":{"LilleAlbumin":"g/L","LilleBilirubin0":"umol/L","LilleBilirubin7":"umol/L","LilleCreatinine":"umol/L"}})json",
            "the page gives no result for these values (failure)",
            {"Протромбиновое время вне диапазона 5–150 с: если это МНО, введите время в секундах"}},
        // The units stated, and the page's own for the others.
        JsonRow{{"--json", "--separator", ",", "--unit", "bilirubin=mg/dL", "maddrey", "17", "12", "12"},
                R"({"page":"maddrey","outcome":"result","boxes":{"Index_Medrei":" 35,0"},"beep":false,"error":null,)"
                R"("message":null,"warnings":[],"units":{"Bilirubin":"mg/dL"}})"},
        JsonRow{{"--json", "--separator", ",", "--unit", "albumin=g/dL", "lille", "55", "2,6", "427,5", "376,2", "100",
                 "21"},
                R"({"page":"lille","outcome":"result","boxes":{"LilleScore":"0,6630",)"
                R"("LilleInfo":"ответа нет"},"beep":false,"error":null,)"
                R"("message":null,"warnings":[],"units":{"LilleAlbumin":"g/dL","LilleBilirubin0":"umol/L",)"
                R"("LilleBilirubin7":"umol/L","LilleCreatinine":"umol/L"}})"},
        // An entry missing: the others are judged all the same, in their units.
        JsonRow{{"--json", "--separator", ",", "maddrey", "17", "", "1,9"},
                R"({"page":"maddrey","outcome":"missing","boxes":{},"beep":false,"error":null,)"
                R"("message":"PT_Norm is empty","warnings":[],"units":{"Bilirubin":"umol/L"}})",
                "PT_Norm is empty",
                {"Билирубин вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1"}},
        // Sodium and albumin empty: MELD alone (by hand: MELD(i) 0.957 ln 2
        // + 0.378 ln 3 + 1.120 ln 1.6 + 0.643 = 2.248, 22), and each other
        // score with the entries it lacks.
        JsonRow{{"--json", "--separator", ",", "liver", "176,8", "51,3", "1,6", "", "", "1", "0"},
                R"({"page":"liver","outcome":"partial","boxes":{"MeldOptn":"22","MeldNa":"","Meld3":"",)"
                R"("CtpInrPoints":"","CtpInrClass":""},"beep":false,"error":null,)"
                R"("message":"MeldNa: LiverSodium is empty; Meld3: LiverSodium, LiverAlbumin are empty; )"
                R"(CtpInrPoints, CtpInrClass: LiverAlbumin is empty",)"
                R"("lacking":{"MeldNa":["LiverSodium"],"Meld3":["LiverSodium","LiverAlbumin"],)"
                R"("CtpInr":["LiverAlbumin"]},"warnings":[],)"
                R"("units":{"LiverCreatinine":"umol/L","LiverBilirubin":"umol/L","LiverAlbumin":"g/L"}})",
                "MeldNa: LiverSodium is empty; Meld3: LiverSodium, LiverAlbumin are empty; CtpInrPoints, "
                "CtpInrClass: LiverAlbumin is empty"},
        // An entry every score needs: as on any page.
        JsonRow{{"--json", "--separator", ",", "liver", "176,8", "", "1,6", "130", "30", "1", "0"},
                R"({"page":"liver","outcome":"missing","boxes":{},"beep":false,"error":null,)"
                R"("message":"LiverBilirubin is empty","warnings":[],)"
                R"("units":{"LiverCreatinine":"umol/L","LiverBilirubin":"umol/L","LiverAlbumin":"g/L"}})",
                "LiverBilirubin is empty"},
        // 1,0 x (5 + 35) / 100 = 0,40: grade 4 below 0,5.
        JsonRow{{"--json", "--separator", ",", "anc", "1,0", "5", "35"},
                R"({"page":"anc","outcome":"result","boxes":{"Anc":" 0,40","AncGrade":"4"},"beep":false,)"
                R"("error":null,"message":null,"warnings":[],"units":{"Leucocyte":"10^9/L"}})"},
        // Leukocytes per µL: the count in that unit, no grade, and the warning.
        JsonRow{{"--json", "--separator", ",", "anc", "6500", "5", "60"},
                R"({"page":"anc","outcome":"result","boxes":{"Anc":"4225,00","AncGrade":""},"beep":false,)"
                R"("error":null,"message":null,"warnings":[],"units":{"Leucocyte":"10^9/L"}})",
                "",
                {"Лейкоциты вне диапазона 0,1–100 ·10^9/л: если это клетки в мкл, разделите на 1000"}}));

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CliJson,
    testing::Values(
        JsonRow{{"--json", "--separator", ".", "bmi", "1,75", "70"},
                R"({"page":"bmi","outcome":"result","boxes":{"IBMResult":"Нормальный вес","IBM":"22.9",)"
                R"("NormalWeight":" 60  -  76"},"beep":false,"error":null,"message":null,"warnings":[],"units":{}})"},
        JsonRow{{"--separator=,", "--json", "bmi", "3", "70"},
                R"({"page":"bmi","outcome":"empty","boxes":{"NormalWeight":"","IBMResult":"","IBM":""},)"
                R"("beep":false,"error":null,)"
                R"("message":"height and weight need 2 characters or more: the page shows no result",)"
                R"("warnings":[],"units":{}})",
                "height and weight need 2 characters or more: the page shows no result",
                {"Рост вне диапазона 0,4–2,5 м"}},
        JsonRow{{"--json", "--separator", ",", "bmi", "00", "70"},
                R"({"page":"bmi","outcome":"unchanged","boxes":{},"beep":false,"error":null,)"
                R"("message":"height or weight is 0 or below: the page shows no result","warnings":[],"units":{}})",
                "height or weight is 0 or below: the page shows no result",
                {"Рост вне диапазона 0,4–2,5 м"}},
        // A calculation failure is an outcome, not bad usage.
        JsonRow{{"--json", "--separator", ",", "bmi", "175", "9e99"},
                R"({"page":"bmi","outcome":"failure","boxes":{},"beep":false,)"
                R"("error":"Invalid floating point operation","message":"Invalid floating point operation",)"
                R"("warnings":[],"units":{}})",
                "Invalid floating point operation",
                {"Вес вне диапазона 0,5–400 кг: если это фунты, умножьте на 0,4536, если граммы — разделите на 1000"}},
        // Texts exactly as given: a leading minus is a text, not an option;
        // an empty argument is missing, an invalid byte no number.
        JsonRow{{"--json", "--separator", ",", "bmi", "-175", "70"},
                R"({"page":"bmi","outcome":"unchanged","boxes":{},"beep":false,"error":null,)"
                R"("message":"height or weight is 0 or below: the page shows no result","warnings":[],"units":{}})",
                "height or weight is 0 or below: the page shows no result",
                {"Рост вне диапазона 0,4–2,5 м"}},
        JsonRow{{"--json", "--separator", ",", "bmi", "", "70"},
                R"({"page":"bmi","outcome":"missing","boxes":{},"beep":false,"error":null,)"
                R"("message":"IBMHeight is empty","warnings":[],"units":{}})",
                "IBMHeight is empty"},
        JsonRow{{"--json", "--separator", ",", "bmi", "175", "\xFF"},
                R"({"page":"bmi","outcome":"invalid","boxes":{},"beep":false,"error":null,)"
                R"("message":"IBMWeight: \")"
                "\xEF\xBF\xBD"
                R"(\" is not a number","warnings":[],"units":{}})",
                "IBMWeight: \"\xEF\xBF\xBD\" is not a number"},
        // A weight of 4,935 digits is no number, not zero.
        JsonRow{{"--json", "--separator", ",", "bmi", "175", std::string(4935, '7')},
                R"({"page":"bmi","outcome":"invalid","boxes":{},"beep":false,"error":null,)"
                R"("message":"IBMWeight: \"7777777777777777777777777777777777777777…\" is not a number",)"
                R"("warnings":[],"units":{}})",
                "IBMWeight: \"7777777777777777777777777777777777777777…\" is not a number"}));

TEST(Cli, FailureInPlainModeGoesToStandardError) {
    CliRun run = RunCli({"--separator", ",", "bmi", "175", "9e99"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "medcalc-cli: warning: Вес вне диапазона 0,5–400 кг: если это фунты, умножьте на 0,4536, если граммы — "
              "разделите на 1000\n"
              "medcalc-cli: Invalid floating point operation\n");

    // Missing is not zero: nothing on standard output, each entry named.
    run = RunCli({"--separator", ",", "neutrophils", "2", "", "6O", "8"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "medcalc-cli: StabNeutrophil is empty; SegLeukocyte: \"6O\" is not a number\n");
}

class CliUsage : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliUsage, IsOneLineOnStandardErrorAndExitTwo) {
    const CliRun run = RunCli(GetParam());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsage,
    testing::Values(std::vector<std::string>{}, std::vector<std::string>{"bmi", "175"},
                    std::vector<std::string>{"bmi", "175", "70", "1"}, std::vector<std::string>{"homa2", "1", "2"},
                    std::vector<std::string>{"--bogus", "bmi", "175", "70"},
                    std::vector<std::string>{"--separator", ";", "bmi", "175", "70"},
                    std::vector<std::string>{"--separator"}, std::vector<std::string>{"--json"},
                    // a check box's option on a page without that box
                    std::vector<std::string>{"--alcohol", "homa", "10", "5"},
                    // another page's box, and one of two boxes on the wrong page
                    std::vector<std::string>{"--alcohol", "liver", "100", "40", "1,4", "135", "32", "0", "0"},
                    std::vector<std::string>{"--female", "--alcohol", "meld", "100", "40", "1"},
                    // the check boxes are options, not positional inputs
                    std::vector<std::string>{"liver", "100", "40", "1,4", "135", "32", "1", "0", "0", "0"}));

// Both check boxes of one page, in either order, each with its own effect:
// the worked example of the help for a woman (MELD 3.0 22), and dialysis
// (creatinine 4.0 mg/dL for MELD and MELD-Na, 3.0 for MELD 3.0).
TEST(Cli, EachCheckBoxOfAPageHasItsOwnOption) {
    CliRun run = RunCli({"--separator", ",", "--female", "liver", "106,1", "34,2", "1,5", "130", "30", "0", "0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "MeldOptn: 15\nMeldNa: 21\nMeld3: 22\nCtpInrPoints: 7\nCtpInrClass: B\n");
    run = RunCli({"--separator", ",", "--dialysis", "--female", "liver", "100", "17,1", "1", "137", "40", "0", "0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "MeldOptn: 20\nMeldNa: 20\nMeld3: 20\nCtpInrPoints: 5\nCtpInrClass: A\n");
    run = RunCli({"--separator", ",", "--dialysis", "liver", "100", "17,1", "1", "137", "40", "0", "0"});
    EXPECT_EQ(run.out, "MeldOptn: 20\nMeldNa: 20\nMeld3: 18\nCtpInrPoints: 5\nCtpInrClass: A\n");
    // In batch mode the two boxes are columns after the albumin.
    run = RunCli({"--separator", ",", "--batch", "liver"}, {},
                 "106,1\t34,2\t1,5\t130\t30\tж\t0\t0\tнет\n100\t17,1\t1\t137\t40\tм\tyes\t1\tI-II\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "106,1\t34,2\t1,5\t130\t30\tж\t0\t0\tнет\t15\t21\t22\t7\tB\tresult\t0\t\t\n"
              "100\t17,1\t1\t137\t40\tм\tyes\t1\tI-II\t20\t20\t18\t7\tB\tresult\t0\t\t\n");
}

// A value in a stated unit gives the results of the converted value typed
// in the page's unit, the same warnings (judged in the stated unit: 12
// mg/dL of bilirubin is no alarm, 12 µmol/L is), and one more line naming
// the units. The expected results are computed by hand: Maddrey 4,6 x (17 -
// 12) + 205,2 / 17,1 = 35,0; 400 /µL x (5 + 40) % = 0,18 x 10^9/L, grade 4;
// MELD 9,57 ln 1,9 + 3,78 ln 4,2 + 11,2 ln 1,2 + 6,43 = 20,04; HOMA 10 x
// 5,5 / 22,5 = 2,44 (60 pmol/L = 10 µIU/mL, 99 mg/dL = 5,5 mmol/L).
struct UnitRow {
    std::vector<std::string> args;      // with --unit
    std::vector<std::string> pageUnit;  // the same values in the page's units
    std::string firstLine;              // the first result line
    std::string unitsLine;
};

void PrintTo(const UnitRow& row, std::ostream* os) { *os << testing::PrintToString(row.args); }

class CliUnit : public testing::TestWithParam<UnitRow> {};

TEST_P(CliUnit, GivesTheResultsOfTheConvertedValue) {
    const UnitRow& row = GetParam();
    const CliRun stated = RunCli(row.args);
    const CliRun typed = RunCli(row.pageUnit);
    EXPECT_EQ(stated.exitCode, 0) << stated.err;
    EXPECT_EQ(typed.exitCode, 0) << typed.err;
    EXPECT_TRUE(typed.out.starts_with(row.firstLine)) << typed.out;
    EXPECT_EQ(stated.out, typed.out + row.unitsLine);
    EXPECT_EQ(stated.err, typed.err);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CliUnit,
    testing::Values(
        UnitRow{{"--separator", ",", "--unit", "bilirubin=mg/dL", "maddrey", "17", "12", "12"},
                {"--separator", ",", "maddrey", "17", "12", "205,2"},
                "Index_Medrei:  35,0\n",
                "units: Bilirubin mg/dL\n"},
        // Both spellings of one unit are one unit; the option's "=" form.
        UnitRow{
            {"--separator", ",", "--unit=bilirubin=мг/дл", "--unit", "bilirubin=MG/DL", "maddrey", "17", "12", "12"},
            {"--separator", ",", "maddrey", "17", "12", "205,2"},
            "Index_Medrei:  35,0\n",
            "units: Bilirubin mg/dL\n"},
        UnitRow{{"--separator", ",", "--unit", "bilirubin=mg/dL", "lille", "55", "26", "25", "22", "100", "21"},
                {"--separator", ",", "lille", "55", "26", "427,5", "376,2", "100", "21"},
                "LilleScore: 0,6630\n",
                "units: LilleAlbumin g/L, LilleBilirubin0 mg/dL, LilleBilirubin7 mg/dL, LilleCreatinine umol/L\n"},
        UnitRow{{"--separator", ",", "--unit", "bilirubin=mg/dL", "--female", "liver", "159", "4,5", "1,9", "128", "26",
                 "0", "0"},
                {"--separator", ",", "--female", "liver", "159", "76,95", "1,9", "128", "26", "0", "0"},
                "MeldOptn: 25\n",
                "units: LiverCreatinine umol/L, LiverBilirubin mg/dL, LiverAlbumin g/L\n"},
        UnitRow{{"--separator", ",", "--unit", "leukocytes=/uL", "anc", "400", "5", "40"},
                {"--separator", ",", "anc", "0,4", "5", "40"},
                "Anc:  0,18\nAncGrade: 4\n",
                "units: Leucocyte /uL\n"},
        UnitRow{{"--separator", ",", "--unit", "creatinine=mg/dL", "--unit", "bilirubin=мг/дл", "meld", "1,9", "4,2",
                 "1,2"},
                {"--separator", ",", "meld", "167,96", "71,82", "1,2"},
                "MeldInfo: 19.6%\nMeldIndex:  20,0\n",
                "units: MeldCreatinine mg/dL, MeldBilirubin mg/dL\n"},
        UnitRow{{"--separator", ",", "--unit", "insulin=pmol/L", "--unit", "glucose=mg/dL", "homa", "60", "99"},
                {"--separator", ",", "homa", "10", "5,5"},
                "HOMAIndex:  2,44\n",
                "units: Insulin pmol/L, Glucose mg/dL\n"},
        // The page's own unit stated: nothing to say.
        UnitRow{{"--separator", ",", "--unit", "bilirubin=umol/L", "maddrey", "17", "12", "205,2"},
                {"--separator", ",", "maddrey", "17", "12", "205,2"},
                "Index_Medrei:  35,0\n",
                ""}));

// A faulty --keep list names --keep, not --columns.
TEST(Cli, KeepListFaultsNameKeep) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"--keep", "", "--batch", "bmi"}, "--keep needs at least one column"},
        {{"--keep", "1,,2", "--batch", "bmi"}, "--keep: column 2 of the list is empty"},
        {{"--keep", "0", "--batch", "bmi"}, "--keep: columns count from 1"},
        {{"--columns", "", "--batch", "bmi"}, "--columns needs at least one column"},
    };
    for (const auto& [args, message] : rows) {
        const CliRun run = RunCli(args, {}, "175\t70\n");
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_EQ(run.err, "medcalc-cli: " + message + " (try --help)\n");
    }
}

// A --unit that names no quantity or unit, or a quantity twice, is bad
// usage; the message lists what is taken.
TEST(Cli, UnitUsageErrorsListWhatIsTaken) {
    std::string quantities;
    for (const medcalc::QuantityUnits& quantity : medcalc::Quantities())
        quantities += (quantities.empty() ? "" : ", ") + std::string(quantity.name);
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"--unit", "bilirubin", "maddrey", "17", "12", "12"},
         "--unit takes QUANTITY=UNIT, QUANTITY one of " + quantities + ", not \"bilirubin\""},
        {{"--unit", "=mg/dL", "maddrey", "17", "12", "12"},
         "--unit takes QUANTITY=UNIT, QUANTITY one of " + quantities + ", not \"=mg/dL\""},
        {{"--unit", "bili=mg/dL", "maddrey", "17", "12", "12"},
         "--unit bili: no such quantity; the quantities are " + quantities},
        {{"--unit", "bilirubin=mg", "maddrey", "17", "12", "12"},
         "--unit bilirubin: \"mg\" is not a unit of bilirubin, which takes umol/L (мкмоль/л) or mg/dL (мг/дл)"},
        {{"--unit", "leukocytes=10^9/l", "--unit", "leukocytes=/мкл", "anc", "400", "5", "40"},
         "--unit leukocytes is given two units: 10^9/L and /uL"},
        {{"--unit", "creatinine=mg/dL", "maddrey", "17", "12", "12"},
         "--unit creatinine: page maddrey has no creatinine entry"},
        {{"--unit", "3=mg/dL", "maddrey", "17", "12", "12"},
         "--unit 3: no such quantity; the quantities are " + quantities},
        {{"--unit", "bili=mg/dL", "--batch", "maddrey"},
         "--unit bili: no such quantity (" + quantities + "), and a column's name needs --header"},
        {{"--unit"}, "--unit needs a value"},
    };
    for (const auto& [args, message] : rows) {
        const CliRun run = RunCli(args, {}, "17\t12\t12\n");
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "medcalc-cli: " + message + " (try --help)\n");
    }
}

// Plain mode judges the entries that are numbers beside one that is not.
TEST(Cli, WarningsBesideAMissingEntry) {
    const CliRun run = RunCli({"--separator", ",", "maddrey", "17", "", "1,9"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "medcalc-cli: warning: Билирубин вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1\n"
              "medcalc-cli: PT_Norm is empty\n");
}

// Each score from the entries it needs: one patient, the scores present
// on standard output, the lacking ones on standard error, exit status 1;
// an entry that is no number still ends the page whole.
TEST(Cli, ScoresWithoutTheEntriesTheyLackAreTold) {
    CliRun run = RunCli({"--separator", ",", "liver", "176,8", "51,3", "1,6", "", "30", "1", "0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "MeldOptn: 22\nMeldNa: \nMeld3: \nCtpInrPoints: 8\nCtpInrClass: B\n");
    EXPECT_EQ(run.err, "medcalc-cli: MeldNa, Meld3: LiverSodium is empty\n");
    run = RunCli({"--separator", ",", "liver", "176,8", "51,3", "1,6", "", "3O", "1", "0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "medcalc-cli: LiverSodium is empty; LiverAlbumin: \"3O\" is not a number\n");
}

// Batch mode, each liver entry empty in turn in one record (ascites
// episodic; every entry given: 22, 26, 27, 8, B): the scores that do not
// need it are written, the answer is partial, and the message names the
// result columns of each score left empty with the entries it lacks. An
// entry every score needs leaves nothing: missing.
struct PartialRow {
    int empty;           // the entry left empty, 0 creatinine .. 4 albumin
    std::string scores;  // the five result fields
    std::string answer;
    std::string message;
};

class CliPartial : public testing::TestWithParam<PartialRow> {};

TEST_P(CliPartial, WritesTheScoresPresentAndNamesTheOthers) {
    const PartialRow& row = GetParam();
    std::vector<std::string> fields = {"176,8", "51,3", "1,6", "130", "30", "0", "0", "1", "0"};
    fields[static_cast<std::size_t>(row.empty)].clear();
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) record += (i == 0 ? "" : "\t") + fields[i];
    const CliRun run = RunCli({"--separator", ",", "--batch", "liver"}, {}, record + "\n" + record + "\n");
    EXPECT_EQ(run.exitCode, 1);
    const std::string line = record + "\t" + row.scores + "\t" + row.answer + "\t0\t" + row.message + "\t\n";
    EXPECT_EQ(run.out, line + line);
    EXPECT_EQ(run.err, "medcalc-cli: record 1 (row 1, line 1): " + row.message + "\n" +
                           "medcalc-cli: record 2 (row 2, line 2): " + row.message + "\n" +
                           "medcalc-cli: 2 records written: 0 result, 2 " + row.answer + "; 0 with warnings\n" +
                           "medcalc-cli: liver: 2 " + row.answer +
                           (row.answer == "partial" ? " (" + row.message + ")"
                                                    : " " + row.message.substr(0, row.message.find(' '))) +
                           "\n");
}

INSTANTIATE_TEST_SUITE_P(
    EachEntry, CliPartial,
    testing::Values(PartialRow{0, "\t\t\t8\tB", "partial", "MeldOptn, MeldNa, Meld3: LiverCreatinine is empty"},
                    PartialRow{1, "\t\t\t\t", "missing", "LiverBilirubin is empty"},
                    PartialRow{2, "\t\t\t\t", "missing", "LiverINR is empty"},
                    PartialRow{3, "22\t\t\t8\tB", "partial", "MeldNa, Meld3: LiverSodium is empty"},
                    PartialRow{4, "22\t26\t\t\t", "partial",
                               "Meld3, CtpInrPoints, CtpInrClass: LiverAlbumin is empty"}));

// Several pages: the message names the columns as the header does, a
// partial record has no result for the exit status, and the readable
// entries are judged beside the empty one.
TEST(CliBatch, PartialNamesTheColumnsAsTheHeaderDoes) {
    const CliRun run = RunCli({"--separator", ",", "--header", "--batch", "meld,liver"}, {},
                              "c\tb\ti\ta\tlc\tlb\tli\tna\talb\tf\td\tas\ten\n"
                              "176,8\t51,3\t1,6\t0\t176,8\t51,3\t1,6\t\t3\t0\t0\t1\t0\n");
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\tliver.MeldOptn\tliver.MeldNa\t"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\t22\t\t\t9\tB\tpartial\t0\tliver.MeldNa, liver.Meld3: LiverSodium is empty\t"
                            "Альбумин вне диапазона"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(run.err.find("2 answers: 1 result, 1 partial; 1 with warnings"), std::string::npos) << run.err;
}

TEST(Cli, HelpListsThePages) {
    const CliRun run = RunCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: medcalc-cli"), std::string::npos);
    EXPECT_NE(run.out.find("bmi IBMHeight IBMWeight"), std::string::npos);
    // Each input with its unit, and the Child-Pugh time as what it is.
    EXPECT_NE(run.out.find("IBMHeight: cm, or m at 3 and below\n"), std::string::npos);
    EXPECT_NE(run.out.find("ctpPTime: prothrombin time prolongation over control, s"), std::string::npos);
    EXPECT_NE(run.out.find("lowers the 2001 MELD by 6.43"), std::string::npos);
    // An input with two units names the quantity --unit takes for it.
    EXPECT_NE(run.out.find("      Bilirubin: bilirubin, umol/L (--unit bilirubin)\n"), std::string::npos);
    // Each score with the entries it needs, from the page table.
    EXPECT_NE(run.out.find("      score MeldNa (MeldNa) needs LiverCreatinine LiverBilirubin LiverINR LiverSodium\n"),
              std::string::npos);
    EXPECT_NE(
        run.out.find("      score CtpInr (CtpInrPoints CtpInrClass) needs LiverBilirubin LiverAlbumin LiverINR\n"),
        std::string::npos);
}

// As GNU programs do: the name, the package and the version on the first
// line, then the copyright, licence and warranty lines; nothing else is
// parsed once --version is seen.
TEST(Cli, VersionNamesTheProgramAndItsLicence) {
    const CliRun run = RunCli({"--version", "no-such-page"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "medcalc-cli (medcalc) " MEDCALC_VERSION);
    EXPECT_NE(run.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos);
    EXPECT_NE(run.out.find("\nThere is NO WARRANTY"), std::string::npos);
    EXPECT_EQ(run.err, "");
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

TEST(CliBatch, AnswersEachLineAndGoesOnPastABadOne) {
    const std::string input =
        "#7\t12\t100\n"    // a record, though it starts with "#": an invalid entry
        "20\t12\t100\n"    // a result
        "20\t12\n"         // a column missing
        "1,5,\t12\t100\n"  // no number
        "20\t\t100\r\n"    // an empty entry; the CR is dropped
        "16\t12\t60\n";
    const CliRun run = RunCli({"--separator", ",", "--batch", "maddrey"}, {}, input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "#7\t12\t100\t\tinvalid\t0\tPT_Patient: \"#7\" is not a number\t\n"
              "20\t12\t100\t 42,6\tresult\t0\t\t\n"
              "20\t12\t\t\tbad-input\t0\texpected 3 fields, found 2\t\n"
              "1,5,\t12\t100\t\tinvalid\t0\tPT_Patient: \"1,5,\" is not a number\t\n"
              "20\t\t100\t\tmissing\t0\tPT_Norm is empty\t\n"
              "16\t12\t60\t 21,9\tresult\t0\t\t\n");
    EXPECT_EQ(run.err,
              "medcalc-cli: record 1 (row 1, line 1): PT_Patient: \"#7\" is not a number\n"
              "medcalc-cli: record 3 (row 3, line 3): expected 3 fields, found 2\n"
              "medcalc-cli: record 4 (row 4, line 4): PT_Patient: \"1,5,\" is not a number\n"
              "medcalc-cli: record 5 (row 5, line 5): PT_Norm is empty\n"
              "medcalc-cli: 6 records written: 2 result, 1 missing, 2 invalid, 1 bad-input; 0 with warnings\n"
              "medcalc-cli: bad input: 1 width\n"
              "medcalc-cli: maddrey: 2 invalid PT_Patient, 1 missing PT_Norm\n");
}

TEST(CliBatch, LenientFailureCarriesItsMessage) {
    const CliRun run = RunCli({"--separator", ".", "--batch", "homa"}, {}, "9e99\t5\n10\t5,5\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "9e99\t5\t\tfailure\t0\tInvalid floating point operation\t"
              "Инсулин вне диапазона 0.2–50 мкЕД/мл: если это пмоль/л, разделите на 6\n"
              "10\t5,5\t 2.44\tresult\t0\t\t\n");
    EXPECT_EQ(run.err,
              "medcalc-cli: record 1 (row 1, line 1): Invalid floating point operation\n"
              "medcalc-cli: 2 records written: 1 result, 1 failure; 1 with warnings\n"
              "medcalc-cli: homa: 1 failure (Invalid floating point operation)\n");
}

// Values in another unit are scored exactly as typed, with the warning in
// the warnings column; a MELD in mg/dL is below zero, and the warning says
// why better than the page's own reason.
TEST(CliBatch, PlausibilityWarningsInTheWarningsColumn) {
    const CliRun run =
        RunCli({"--separator", ",", "--batch", "meld"}, {}, "1,9\t4,2\t1,2\t0\n168\t72\t1,2\t0\n2001\t1\t12\t0\n");
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> rows = Lines(run.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ends_with("\tКреатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4"))
        << rows[0];
    EXPECT_TRUE(rows[0].starts_with("1,9\t4,2\t1,2\t0\t\t\tempty\t0\t")) << rows[0];
    EXPECT_EQ(rows[1], "168\t72\t1,2\t0\t 20,1\t19.6%\tresult\t0\t\t");
    EXPECT_EQ(rows[2],
              "2001\t1\t12\t0\t 53,4\t71.3%\tresult\t0\t\t"
              "Креатинин вне диапазона 20–2000 мкмоль/л; "
              "Билирубин вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1");  // INR 12: no alarm
    EXPECT_NE(run.err.find("; 2 with warnings\n"), std::string::npos) << run.err;
}

// A value in another unit still gives its result, exactly as without the
// warning, which goes to standard error in plain mode.
TEST(Cli, PlausibilityWarningsGoToStandardErrorBesideTheResult) {
    const CliRun run = RunCli({"--separator", ".", "maddrey", "30", "12", "1.9"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, RunCli({"--separator", ".", "maddrey", "30", "12", "1.90"}).out);
    EXPECT_EQ(run.err,
              "medcalc-cli: warning: Билирубин вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17.1\n");
    EXPECT_EQ(RunCli({"--separator", ".", "meld", "168", "72", "1.2"}).err, "");
}

// A list's digits are read as --digits says, in both modes. 20 umol/L,
// 40 g/L, 2 s and no ascites are a point each; West Haven grade 2 is the
// list's I-II, 2 more: 6, A. Read as position 2 (III-IV) it is 7, B; as
// Child-Pugh points, 2 points: 6, A.
TEST(Cli, DigitsOptionReadsListDigitsAsTold) {
    const struct {
        std::vector<std::string> options;
        const char* points;
        const char* cls;
    } rows[] = {
        {{}, "7", "B"},
        {{"--digits", "encephalopathy=positions"}, "7", "B"},
        {{"--digits", "encephalopathy=west-haven"}, "6", "A"},
        {{"--digits=encephalopathy=points"}, "6", "A"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = {"--separator", ","};
        args.insert(args.end(), row.options.begin(), row.options.end());
        std::vector<std::string> single = args;
        single.insert(single.end(), {"child-pugh", "20", "40", "2", "0", "2"});
        const CliRun one = RunCli(single);
        EXPECT_EQ(one.exitCode, 0) << one.err;
        EXPECT_NE(one.out.find(std::string("ctpPoints: ") + row.points + "\nctpClass: " + row.cls + "\n"),
                  std::string::npos)
            << one.out;
        args.insert(args.end(), {"--numbers", "--batch", "child-pugh"});
        const CliRun batch = RunCli(args, {}, "20\t40\t2\t0\t2\n");
        EXPECT_EQ(batch.exitCode, 0) << batch.err;
        EXPECT_TRUE(batch.out.starts_with(std::string("20\t40\t2\t0\t2\t") + row.points + "\t" + row.cls + "\t"))
            << batch.out;
    }
    // A coding for a list the page lacks, or one the list lacks, is usage.
    EXPECT_EQ(RunCli({"--digits", "ascites=points", "bmi", "170", "70"}).exitCode, 2);
    EXPECT_EQ(RunCli({"--digits", "ascites=west-haven", "child-pugh", "20", "40", "2", "0", "2"}).exitCode, 2);
}

// --columns auto: the header's names and labels choose the columns, the
// run says which feeds which, and a unit the header names must be the
// one read.
TEST(CliBatch, ColumnsAutoFindsEachInputByItsNameOrLabel) {
    const std::string input =
        "ID\tМНО\tКреатинин, мг/дл\tБилирубин\tНатрий\tАльбумин\tженский пол\tLiverDialysis\tАсцит\t"
        "Печ. энцефалопатия\n"
        "7\t1,5\t1,2\t40\t135\t35\tж\t0\tнет\tI-II\n";
    CliRun run =
        RunCli({"--separator", ",", "--header", "--columns", "auto", "--unit", "creatinine=mg/dL", "--batch", "liver"},
               {}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The same rows as the columns chosen by number give.
    const CliRun byNumber = RunCli({"--separator", ",", "--header", "--columns", "3,4,2,5,6,7,8,9,10", "--unit",
                                    "creatinine=mg/dL", "--batch", "liver"},
                                   {}, input);
    EXPECT_EQ(byNumber.exitCode, 0) << byNumber.err;
    EXPECT_EQ(run.out, byNumber.out);
    EXPECT_NE(run.out.find("\tresult\t"), std::string::npos) << run.out;
    EXPECT_TRUE(
        run.err.starts_with("medcalc-cli: columns: liver: LiverCreatinine <- column 3 \"Креатинин, мг/дл\", "
                            "LiverBilirubin <- column 4 \"Билирубин\", LiverINR <- column 2 \"МНО\","))
        << run.err;
    // Without --unit the header's mg/dL is refused, never guessed.
    run = RunCli({"--separator", ",", "--header", "--columns", "auto", "--batch", "liver"}, {}, input);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("give --unit creatinine=mg/dL or --unit 3=mg/dL"), std::string::npos) << run.err;
    // Names need a header.
    EXPECT_EQ(RunCli({"--columns", "auto", "--batch", "liver"}, {}, input).exitCode, 2);
}

TEST(CliBatch, ListsAndCheckBoxAreColumns) {
    const CliRun meld =
        RunCli({"--separator", ",", "--batch", "meld"}, {}, "400\t500\t4\t1\n400\t500\t4\t0\n400\t500\t4\t2\n");
    EXPECT_EQ(meld.exitCode, 1);
    EXPECT_EQ(meld.out,
              "400\t500\t4\t1\t 42,7\t71.3%\tresult\t0\t\t\n"
              "400\t500\t4\t0\t 49,2\t71.3%\tresult\t0\t\t\n"
              "400\t500\t4\t2\t\t\tinvalid\t0\tAlcoholFactor must be 0 or 1 (or да/нет, yes/no), not \"2\"\t\n");
    EXPECT_EQ(meld.err,
              "medcalc-cli: record 3 (row 3, line 3): AlcoholFactor must be 0 or 1 (or да/нет, yes/no), not \"2\"\n"
              "medcalc-cli: 3 records written: 2 result, 1 invalid; 0 with warnings\n"
              "medcalc-cli: meld: 1 invalid AlcoholFactor\n");

    // A list takes its position, the window's text or a short form.
    const CliRun ctp = RunCli({"--separator", ",", "--batch", "child-pugh"}, {},
                              "10\t45\t1\t1\t1\n10\t45\t1\tэпизодически\tI - II (небольшая / умеренная)\n"
                              "10\t45\t1\tmild\tI-II\n");
    EXPECT_EQ(ctp.exitCode, 0);
    EXPECT_EQ(ctp.out,
              "10\t45\t1\t1\t1\t7\tB\t81%\t57%\tresult\t0\t\t\n"
              "10\t45\t1\tэпизодически\tI - II (небольшая / умеренная)\t7\tB\t81%\t57%\tresult\t0\t\t\n"
              "10\t45\t1\tmild\tI-II\t7\tB\t81%\t57%\tresult\t0\t\t\n");
}

TEST(CliBatch, EmptyInputWritesNothing) {
    const CliRun run = RunCli({"--separator", ",", "--batch", "bmi"}, {}, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}

// The Russian spreadsheet dialect end to end: header, ID column, chosen
// columns by name, byte-order mark kept.
TEST(CliBatch, CohortFileWithHeaderAndIds) {
    const CliRun run = RunCli({"--separator", ",", "--format=csv", "--delimiter", ";", "--header", "--columns=Рост,Вес",
                               "--encoding=utf-8", "--batch", "bmi"},
                              {}, "\xEF\xBB\xBFКод;Рост;Вес\r\n17;175;70\r\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFКод;Рост;Вес;IBMResult;IBM;NormalWeight;outcome;beep;error;warnings\r\n"
              "17;175;70;Нормальный вес;22,9; 60  -  76;result;0;;\r\n");
}

// Whatever an argument or a record holds, standard error gets no raw
// control character.
TEST(CliBatch, ControlCharactersReachStandardErrorEscaped) {
    CliRun run = RunCli({"--bo\x1b[2Jgus", "bmi"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "medcalc-cli: unknown option --bo\\x1b[2Jgus (try --help)\n");

    run = RunCli({"--separator", ",", "--batch", "meld"}, {}, "1\t1\t1\t\x1b]0;x\x07\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "medcalc-cli: record 1 (row 1, line 1): AlcoholFactor must be 0 or 1 (or да/нет, yes/no), not "
              "\"\\x1b]0;x\\x07\"\n"
              // The entries read are judged beside the faulty check value: a creatinine of 1.
              "medcalc-cli: 1 records written: 0 result, 1 invalid; 1 with warnings\n"
              "medcalc-cli: meld: 1 invalid AlcoholFactor\n");
}

// The README's worked example: scored as documented, every row has the
// same fields, the IDs are intact, and each row's texts are those of the
// single-patient command for its height and weight.
TEST(CliBatch, WorkedExampleMatchesTheSinglePatientCommand) {
    std::ifstream file(MEDCALC_SOURCE_DIR "/docs/examples/cohort-bmi.csv", std::ios::binary);
    ASSERT_TRUE(file) << "docs/examples/cohort-bmi.csv";
    std::stringstream cohort;
    cohort << file.rdbuf();
    const CliRun run = RunCli({"--separator", ",", "--format", "csv", "--delimiter", ";", "--header", "--columns",
                               "\"Рост, см\",\"Вес, кг\"", "--batch", "bmi"},
                              {}, cohort.str());
    // П-004's weight is a typo and П-005's is missing: no result for them.
    EXPECT_EQ(run.exitCode, 1) << run.err;

    using namespace medcalc::cli;
    StringSource source(run.out);
    RecordReader reader(source, Dialect{Format::Csv, ';'}, true);
    Record record;
    ASSERT_TRUE(reader.Next(record));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < record.FieldCount(); ++i) names.emplace_back(record.Field(i));
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[6], "IBMResult");
    std::vector<std::string> ids;
    while (reader.Next(record)) {
        ASSERT_EQ(record.FieldCount(), names.size()) << "line " << record.line;
        ids.emplace_back(record.Field(0));
        const CliRun single =
            RunCli({"--separator", ",", "bmi", std::string(record.Field(3)), std::string(record.Field(4))});
        // Each "BOX: TEXT" line of the single-patient command is the row's
        // field of that name; a box it did not write is empty in the row.
        std::map<std::string, std::string> written;
        std::istringstream lines(single.out);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t colon = line.find(": ");
            written[line.substr(0, colon)] = line.substr(colon + 2);
        }
        for (std::size_t i = 6; i < 9; ++i) {
            EXPECT_EQ(record.Field(i), written[names[i]]) << ids.back() << " " << names[i];
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"П-001", "П-002", "П-003", "П-004", "П-005", "П-006"}));
}

// Writing the rows into the file being read would read them back (>>, also
// through a hard link) or overwrite records not yet read (1<>): refused
// before anything is read.
TEST(CliBatch, OutputToTheFileBeingReadIsRefused) {
    char path[] = "/tmp/medcalc-cli-same-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string records = "175\t70\n";
    ASSERT_EQ(write(fd, records.data(), records.size()), static_cast<ssize_t>(records.size()));
    close(fd);
    const std::string link = std::string(path) + ".link";
    ASSERT_EQ(::link(path, link.c_str()), 0);
    for (const std::string redirect : {"< \"$1\" >> \"$1\"", "< \"$1\" 1<> \"$1\"", "< \"$1\" >> \"$2\""}) {
        const std::string command =
            "sh -c '\"$0\" --batch bmi " + redirect + " 2>/dev/null' " MEDCALC_CLI_PATH " " + path + " " + link;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << redirect;
        EXPECT_EQ(WEXITSTATUS(status), 2) << redirect;
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(text.str(), records) << redirect;
    }
    unlink(link.c_str());
    unlink(path);
}

std::string ReadSourceFile(const std::string& path) {
    std::ifstream file(MEDCALC_SOURCE_DIR "/" + path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The README's spreadsheet round trip on the synthetic cohort in
// data/examples, as LibreOffice exports it (";", decimal commas, UTF-8):
// the scored file shipped beside it is what the program writes, and in the
// window's texts every page's results are those of the single-patient
// command for the row's entries, or none where an entry is missing or no
// number.
TEST(CliBatch, SampleCohortRoundTrip) {
    const std::string cohort = ReadSourceFile("data/examples/sample-cohort.csv");
    ASSERT_FALSE(cohort.empty()) << "data/examples/sample-cohort.csv";
    const std::vector<std::string> common = {
        "--separator",
        ",",
        "--format",
        "csv",
        "--delimiter",
        ";",
        "--header",
        "--columns",
        "\"Рост, см\",\"Вес, кг\",\"Инсулин, мкЕд/мл\",\"Глюкоза, ммоль/л\",\"Билирубин, мкмоль/л\",\"Альбумин, г/л\","
        "\"ПВ удлинение, с\",Асцит,Энцефалопатия,\"Креатинин, мкмоль/л\",\"Билирубин, мкмоль/л\",МНО,Алкоголь",
        "--keep",
        "Код"};
    std::vector<std::string> numbers = common;
    for (const char* arg : {"--captions", "ru", "--numbers", "--batch", "bmi,homa,child-pugh,meld"})
        numbers.push_back(arg);
    const CliRun scored = RunCli(numbers, {}, cohort);
    EXPECT_EQ(scored.exitCode, 1);  // С-03, С-04, С-05, С-08 and С-10 lack a result on some page
    EXPECT_EQ(scored.out, ReadSourceFile("data/examples/sample-cohort.scored.csv"));

    std::vector<std::string> texts = common;
    for (const char* arg : {"--batch", "bmi,homa,child-pugh,meld"}) texts.push_back(arg);
    const CliRun run = RunCli(texts, {}, cohort);
    using namespace medcalc::cli;
    StringSource inSource(cohort), outSource(run.out);
    RecordReader in(inSource, Dialect{Format::Csv, ';'}, true), out(outSource, Dialect{Format::Csv, ';'}, true);
    Record input, row;
    ASSERT_TRUE(in.Next(input));
    ASSERT_TRUE(out.Next(row));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < row.FieldCount(); ++i) names.emplace_back(row.Field(i));
    struct PageColumns {
        const char* page;
        std::vector<std::size_t> inputs;  // fields of the cohort file
    };
    const std::vector<PageColumns> pages = {
        {"bmi", {1, 2}}, {"homa", {3, 4}}, {"child-pugh", {6, 9, 10, 11, 12}}, {"meld", {5, 6, 7, 8}}};
    std::size_t rows = 0;
    while (in.Next(input)) {
        ASSERT_TRUE(out.Next(row));
        ASSERT_EQ(row.FieldCount(), names.size());
        ++rows;
        for (const PageColumns& page : pages) {
            std::vector<std::string> args = {"--separator", ","};
            for (std::size_t i = 0; i < page.inputs.size(); ++i) {
                std::string value(input.Field(page.inputs[i]));
                if (std::string(page.page) == "meld" && i == 3) {
                    if (value == "да") args.insert(args.begin(), "--alcohol");
                    continue;
                }
                args.push_back(value);
            }
            args.insert(
                args.end() - static_cast<std::ptrdiff_t>(page.inputs.size() - (page.page == std::string("meld"))),
                page.page);
            const CliRun single = RunCli(args);
            std::map<std::string, std::string> written;
            std::istringstream lines(single.out);
            for (std::string line; std::getline(lines, line);) {
                const std::size_t colon = line.find(": ");
                written[std::string(page.page) + "." + line.substr(0, colon)] = line.substr(colon + 2);
            }
            const std::string outcome(row.Field(static_cast<std::size_t>(
                std::find(names.begin(), names.end(), std::string(page.page) + ".outcome") - names.begin())));
            EXPECT_EQ(single.exitCode == 0, outcome == "result") << input.Field(0) << " " << page.page;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (!names[i].starts_with(std::string(page.page) + ".") || names[i].ends_with(".outcome") ||
                    names[i].ends_with(".beep") || names[i].ends_with(".error") || names[i].ends_with(".warnings")) {
                    continue;
                }
                if (outcome == "result" || outcome == "missing" || outcome == "invalid") {
                    EXPECT_EQ(row.Field(i), written[names[i]]) << input.Field(0) << " " << names[i];
                }
            }
        }
    }
    EXPECT_EQ(rows, 10u);
}

class CliBatchUsage : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliBatchUsage, IsOneLineOnStandardErrorAndExitTwo) {
    const CliRun run = RunCli(GetParam(), {}, "175\t70\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, CliBatchUsage,
    testing::Values(std::vector<std::string>{"--header", "bmi", "175", "70"},
                    std::vector<std::string>{"--format", "xls", "--batch", "bmi"},
                    std::vector<std::string>{"--delimiter", ";", "--batch", "bmi"},
                    std::vector<std::string>{"--format", "csv", "--delimiter", "\"", "--batch", "bmi"},
                    std::vector<std::string>{"--format", "csv", "--delimiter", ";;", "--batch", "bmi"},
                    std::vector<std::string>{"--encoding", "koi8-r", "--batch", "bmi"},
                    std::vector<std::string>{"--columns", "1", "--batch", "bmi"},
                    std::vector<std::string>{"--columns", "0,1", "--batch", "bmi"},
                    std::vector<std::string>{"--columns", "h,w", "--batch", "bmi"},
                    std::vector<std::string>{"--columns", "1,,2", "--batch", "bmi"},
                    std::vector<std::string>{"--header", "--columns", "3,9", "--batch", "bmi"},
                    std::vector<std::string>{"--columns", "1,2,3", "--batch", "bmi,homa"},
                    std::vector<std::string>{"--batch", "bmi,bmi"}, std::vector<std::string>{"--batch", "bmi,"},
                    std::vector<std::string>{"--batch", "bmi,nosuch"},
                    std::vector<std::string>{"--captions", "en", "--batch", "bmi"},
                    std::vector<std::string>{"--keep", "id", "--batch", "bmi"},
                    std::vector<std::string>{"--numbers", "bmi", "175", "70"},
                    std::vector<std::string>{"--alcohol", "--batch", "meld"},
                    std::vector<std::string>{"--format", "csv", "--separator", ",", "--batch", "bmi"}));

// A spreadsheet's name of the column at that index: a ... z, aa, ab, ...
std::string ColumnLetters(std::size_t index) {
    std::string name;
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), char('a' + (n - 1) % 26));
    return name;
}

// "--batch all" reads each page's inputs in turn, in the table's order: the
// index of the page's first column, and the header line naming every
// column (a, b, ...).
std::size_t FirstColumnOf(std::string_view page) {
    std::size_t column = 0;
    for (const medcalc::Page& row : medcalc::Pages()) {
        if (row.name == page) return column;
        column += row.inputs.size();
    }
    ADD_FAILURE() << "no page " << page;
    return column;
}
std::string AllPagesHeader() {
    std::string header;
    const std::size_t columns = FirstColumnOf(medcalc::Pages().back().name) + medcalc::Pages().back().inputs.size();
    for (std::size_t column = 0; column < columns; ++column) header += (column ? "\t" : "") + ColumnLetters(column);
    return header + "\n";
}

// "all" runs every page, in the window's order, on the first columns.
TEST(CliBatch, AllPagesInOnePass) {
    const CliRun run = RunCli({"--separator", ",", "--header", "--batch", "all"}, {}, AllPagesHeader());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\tbmi.IBMResult\t"), std::string::npos);
    EXPECT_NE(run.out.find("\tneutrophils.Neutr_a\t"), std::string::npos);
    // The warnings captions name the units of the columns each page reads.
    EXPECT_NE(run.out.find("\tbmi.warnings\t"), std::string::npos);
    const std::size_t meld = FirstColumnOf("meld");
    EXPECT_NE(run.out.find("\tmeld.warnings (units: " + ColumnLetters(meld) + "=umol/L; " + ColumnLetters(meld + 1) +
                           "=umol/L)\t"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\tliver.warnings (units: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\tlille.warnings (units: "), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("\tanc.warnings (units: " + ColumnLetters(FirstColumnOf("anc")) + "=10^9/L)\n"))
        << run.out;
}

// With several pages each Russian caption says whose result it is: liver's
// OPTN MELD is not read as a MELD 3.0 value, and no two columns share one.
TEST(CliBatch, RussianCaptionsOfAllPagesAreDistinct) {
    const CliRun run = RunCli({"--captions", "ru", "--header", "--batch", "all"}, {}, AllPagesHeader());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> captions;
    std::istringstream fields(run.out.substr(0, run.out.find('\n')));
    for (std::string field; std::getline(fields, field, '\t');) captions.push_back(field);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "MELD 3.0: MELD (OPTN)"), captions.end()) << run.out;
    EXPECT_EQ(std::find(captions.begin(), captions.end(), "MELD 3.0: MELD"), captions.end()) << run.out;
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(std::adjacent_find(captions.begin(), captions.end()), captions.end()) << run.out;
}

// The manual page lists every quantity --unit takes, with its units and
// factor as --help derives them from the table of units.
TEST(Cli, ManualPageListsEveryQuantityAndItsUnits) {
    const std::string manual = ReadSourceFile("man/medcalc-cli.1");
    ASSERT_FALSE(manual.empty());
    const std::string help = RunCli({"--help"}).out;
    for (const medcalc::QuantityUnits& quantity : medcalc::Quantities()) {
        std::string factors;
        for (std::size_t unit = 1; unit < quantity.units.size(); ++unit) {
            factors += "; " + medcalc::cli::FactorText(quantity, unit);
        }
        const std::string line = medcalc::cli::UnitsText(quantity) + factors;
        EXPECT_NE(help.find("  " + std::string(quantity.name) + ": " + line + "\n"), std::string::npos) << line;
        EXPECT_NE(manual.find(".TP\n.B " + std::string(quantity.name) + "\n" + line + "\n"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

// --quiet leaves the summary alone on standard error; --require turns an
// empty page back into a missing one; both are for batch mode only.
TEST(CliBatch, QuietAndRequire) {
    const std::string input = "175\t70\t\t\n\t\t\t\n175\t\t10\t5\n";
    CliRun run = RunCli({"--separator", ",", "--quiet", "--batch", "bmi,homa"}, {}, input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "medcalc-cli: 3 records written, 6 answers: 2 result, 1 missing, 3 not-applicable; 0 with warnings\n"
              "medcalc-cli: bmi: 1 not applicable, 1 missing IBMWeight\n"
              "medcalc-cli: homa: 2 not applicable\n");
    EXPECT_EQ(Lines(run.out).at(1), "\t\t\t\t\t\t\tnot-applicable\t0\t\t\t\tnot-applicable\t0\t\t");

    run = RunCli({"--separator", ",", "--require", "--batch", "homa"}, {}, "\t\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "medcalc-cli: record 1 (row 1, line 1): Insulin is empty; Glucose is empty\n"
              "medcalc-cli: 1 records written: 0 result, 1 missing; 0 with warnings\n"
              "medcalc-cli: homa: 1 missing Insulin+Glucose\n");

    // Usage errors are never quiet.
    for (const char* option : {"--quiet", "--require"}) {
        run = RunCli({option, "bmi", "175", "70"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, std::string("medcalc-cli: ") + option + " applies to --batch only (try --help)\n");
    }
    run = RunCli({"--quiet", "--header", "--columns", "bili,w", "--batch", "bmi"}, {}, "h\tw\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("medcalc-cli: column \"bili\" is not in the header")) << run.err;
}

// --record: one run per page, the help's worked examples, each the line the
// window copies (the core's RecordLine test holds the same lines), with
// the single-patient options: a stated unit, check boxes, list words, the
// two prothrombin times.
struct RecordRun {
    std::string page;
    std::vector<std::string> options;  // before --record
    std::vector<std::string> inputs;
    std::string line;
};

std::ostream& operator<<(std::ostream& out, const RecordRun& run) { return out << run.page; }

const RecordRun kRecordRuns[] = {
    {"bmi",
     {},
     {"175", "70"},
     "ИМТ = 22,9 кг/м², «Нормальный вес», нормальный вес 60 - 76 кг: рост 175 см, вес 70 кг; 14.12.2026"},
    {"neutrophils",
     {},
     {"2", "5", "60", "8"},
     "Нейтрофилы с эозинофилами = 67,00 %, абс. 5,36 ·10^9/л; АЧН (CTCAE v5.0, 2017) = 5,20 ·10^9/л, степень 0: "
     "эозинофилы 2 %, палочкоядерные 5 %, сегментоядерные 60 %, лейкоциты 8 ·10^9/л; 14.12.2026"},
    {"homa",
     {"--unit", "insulin=pmol/L"},
     {"90", "5,0"},
     "HOMA-IR (Matthews 1985) = 3,33: инсулин 90 пмоль/л, глюкоза 5,0 ммоль/л; 14.12.2026"},
    {"maddrey",
     {},
     {"20", "12", "100"},
     "Индекс Мэддрея (Maddrey 1978) = 42,6: протромбиновое время 20 с, контроль 12 с, билирубин 100 мкмоль/л; "
     "14.12.2026"},
    {"child-pugh",
     {"--prothrombin-times"},
     {"34", "35", "16", "12", "нет", "0"},
     "Child-Turcotte-Pugh (Pugh 1973) = 8 баллов, класс B, выживаемость 1 год 81%, 2 года 57%: билирубин 34 "
     "мкмоль/л, альбумин 35 г/л, удлинение ПВ 4 с, асцит «Нет», печёночная энцефалопатия «Нет»; 14.12.2026"},
    {"meld",
     {"--unit", "bilirubin=mg/dL"},
     {"150", "12", "1,5"},
     "MELD (Kamath 2001) = 25,4, смертность за 3 мес. 19.6%: креатинин 150 мкмоль/л, билирубин 12 мг/дл, "
     "МНО 1,5; 14.12.2026"},
    {"liver",
     {"--female"},
     {"106,1", "34,2", "1,5", "130", "30", "0", "0"},
     "MELD (Wiesner 2003) = 15; MELD-Na (OPTN 2016) = 21; MELD 3.0 (Kim 2021) = 22; Child-Pugh по МНО "
     "(Pugh 1973) = 7 баллов, класс B: креатинин 106,1 мкмоль/л, билирубин 34,2 мкмоль/л, МНО 1,5, натрий 130 "
     "ммоль/л, альбумин 30 г/л, женский пол, асцит «Нет», печёночная энцефалопатия «Нет»; 14.12.2026"},
    {"lille",
     {},
     {"50", "30", "300", "200", "100", "16"},
     "Модель Лилля (Louvet 2007) = 0,1094, «ответ есть»: возраст 50 лет, альбумин 30 "
     "г/л, билирубин день 0 300 мкмоль/л, билирубин день 7 200 мкмоль/л, креатинин 100 мкмоль/л, протромбиновое "
     "время 16 с; 14.12.2026"},
    // The upper limit of normal left empty: its default, 40 U/L.
    {"fibrosis",
     {"--diabetes"},
     {"60", "80", "50", "", "120", "35", "34"},
     "FIB-4 (Sterling 2006) = 5,66, «выраженный фиброз вероятен»; APRI (Wai 2003) = 1,67, «неопределённая зона»; "
     "Шкала фиброза NAFLD (Angulo 2007) = 2,59, «выраженный фиброз вероятен»: возраст 60 лет, АСТ 80 Ед/л, АЛТ 50 "
     "Ед/л, верхняя граница нормы АСТ 40 Ед/л (по умолчанию), тромбоциты 120 ·10^9/л, альбумин 35 г/л, ИМТ 34 "
     "кг/м², диабет или нарушенная гликемия натощак; 14.12.2026"},
    {"anc",
     {},
     {"1,0", "5", "35"},
     "АЧН (CTCAE v5.0, 2017) = 0,40 ·10^9/л, степень 4: лейкоциты 1,0 ·10^9/л, палочкоядерные 5 %, "
     "сегментоядерные 35 %; 14.12.2026"},
};

class CliRecord : public testing::TestWithParam<RecordRun> {};

TEST_P(CliRecord, PrintsThePageAsOneLine) {
    const RecordRun& record = GetParam();
    std::vector<std::string> args = {"--separator", ","};
    args.insert(args.end(), record.options.begin(), record.options.end());
    for (const char* arg : {"--record", "--date", "2026-12-14"}) args.push_back(arg);
    args.push_back(record.page);
    args.insert(args.end(), record.inputs.begin(), record.inputs.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, record.line + "\n");
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(EachPage, CliRecord, testing::ValuesIn(kRecordRuns),
                         [](const testing::TestParamInfo<RecordRun>& info) {
                             std::string name = info.param.page;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(CliRecord, EveryPageHasARun) {
    for (const medcalc::Page& page : medcalc::Pages()) {
        const bool found = std::any_of(std::begin(kRecordRuns), std::end(kRecordRuns),
                                       [&](const RecordRun& run) { return run.page == page.name; });
        EXPECT_TRUE(found) << page.name << " has no --record run";
    }
}

// Without a result no line, and standard error says why, as the page's own
// run does; scores lacking an entry are named in the line and there.
TEST(CliRecord, WithoutAResultNothingIsPrinted) {
    CliRun run = RunCli({"--separator", ",", "--record", "maddrey", "20", "12", ""});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "medcalc-cli: Bilirubin is empty\n");

    run = RunCli({"--separator", ",", "--record", "--alcohol", "meld", "88,4", "17,1", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "medcalc-cli: the score is 0 or below: the page shows no score\n");

    // The warnings the line would have carried go to standard error.
    run = RunCli({"--separator", ",", "--record", "bmi", "175", "9e99"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "medcalc-cli: warning: Вес вне диапазона 0,5–400 кг: если это фунты, умножьте на 0,4536, если граммы — "
              "разделите на 1000\n"
              "medcalc-cli: Invalid floating point operation\n");

    run = RunCli(
        {"--separator", ",", "--record", "--date", "2026-12-14", "liver", "176,8", "51,3", "1,6", "", "30", "1", "0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "MELD (Wiesner 2003) = 22; MELD-Na (OPTN 2016) = — (нет: натрий); MELD 3.0 (Kim 2021) = — (нет: натрий); "
              "Child-Pugh по МНО (Pugh 1973) = 8 баллов, класс B: креатинин 176,8 мкмоль/л, билирубин 51,3 мкмоль/л, "
              "МНО 1,6, натрий —, альбумин 30 г/л, мужской пол, асцит «Эпизодически», печёночная энцефалопатия "
              "«Нет»; 14.12.2026\n");
    EXPECT_EQ(run.err, "medcalc-cli: MeldNa, Meld3: LiverSodium is empty\n");
}

// The warnings are part of the line, not repeated on standard error
// ((20 - 12) × 4.6 + 4.5 / 17.1 = 37.06).
TEST(CliRecord, WarningsAreInTheLine) {
    const CliRun run = RunCli({"--separator", ".", "--record", "--date", "2026-01-05", "maddrey", "20", "12", "4.5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Индекс Мэддрея (Maddrey 1978) = 37.1: протромбиновое время 20 с, контроль 12 с, билирубин 4.5 мкмоль/л; "
              "предупреждения: «Билирубин ниже 51.3 мкмоль/л (3 мг/дл), порога алкогольного гепатита: если это "
              "мг/дл, укажите эту единицу»; 05.01.2026\n");
    EXPECT_EQ(run.err, "");
}

// Without --date the line carries today's local date.
TEST(CliRecord, DateIsTodayByDefault) {
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    char today[16];
    std::strftime(today, sizeof today, "; %d.%m.%Y\n", &local);
    const CliRun run = RunCli({"--separator", ",", "--record", "bmi", "175", "70"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with(today)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Record, CliUsage,
    testing::Values(std::vector<std::string>{"--record", "--batch", "bmi"},
                    std::vector<std::string>{"--record", "--json", "bmi", "175", "70"},
                    std::vector<std::string>{"--date", "2026-12-14", "bmi", "175", "70"},
                    std::vector<std::string>{"--record", "--date", "2026-02-29", "bmi", "175", "70"},
                    std::vector<std::string>{"--record", "--date", "2026-1-5", "bmi", "175", "70"},
                    std::vector<std::string>{"--record", "--date", "14.12.2026", "bmi", "175", "70"},
                    std::vector<std::string>{"--record", "--date"},
                    std::vector<std::string>{"--record", "bmi", "175"}));

}  // namespace
