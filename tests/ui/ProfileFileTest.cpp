// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing INI files by the profile rules, and the position
// file's place.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "PositionFile.h"
#include "ProfileFile.h"
#include "TestFiles.h"

using namespace medcalc;

class TProfileFileTest : public QObject {
    Q_OBJECT
private slots:
    void ProfileValue_data();
    void ProfileValue();
    void ProfileInteger_data();
    void ProfileInteger();
    void WithProfileValue_data();
    void WithProfileValue();
    void ReadFromFile_data();
    void ReadFromFile();
    void ReadWithFolderInTheWay();
    void WriteCreatesFileAndSection();
    void WriteKeepsEverythingElse();
    void WriteTextValues();
    void WriteWithFolderInTheWay();
    void FailedWriteLeavesOldFile();
    void IsSaveTemporaryName_data();
    void IsSaveTemporaryName();
    void SaveRemovesStaleTemporaries();
    void PositionFilePath_data();
    void PositionFilePath();
};

using test::ReadAll;
using test::WriteAll;

void TProfileFileTest::ProfileValue_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("plain") << QByteArray("[Options]\nleft=120\ntop=7\n") << QByteArray("top") << true
                           << QByteArray("7");
    QTest::newRow("names in any case") << QByteArray("[OPTIONS]\nLeft=120\n") << QByteArray("left") << true
                                       << QByteArray("120");
    QTest::newRow("blanks around everything")
        << QByteArray("  [ Options ]  \r\n\t left \t=  -5 \r\n") << QByteArray("left") << true << QByteArray("-5");
    QTest::newRow("quoted value") << QByteArray("[Options]\nleft=\"42\"\n") << QByteArray("left") << true
                                  << QByteArray("42");
    QTest::newRow("single quotes") << QByteArray("[Options]\nleft='42'\n") << QByteArray("left") << true
                                   << QByteArray("42");
    QTest::newRow("unmatched quote kept")
        << QByteArray("[Options]\nleft=\"42\n") << QByteArray("left") << true << QByteArray("\"42");
    QTest::newRow("empty value") << QByteArray("[Options]\nleft=\n") << QByteArray("left") << true << QByteArray();
    QTest::newRow("key in another section")
        << QByteArray("[Other]\nleft=1\n[Options]\ntop=2\n") << QByteArray("left") << false << QByteArray();
    QTest::newRow("key before any section")
        << QByteArray("left=1\n[Options]\n") << QByteArray("left") << false << QByteArray();
    QTest::newRow("first section of the name wins")
        << QByteArray("[Options]\nleft=1\n[options]\nleft=2\n") << QByteArray("left") << true << QByteArray("1");
    QTest::newRow("first key of the name wins")
        << QByteArray("[Options]\nleft=1\nLEFT=2\n") << QByteArray("left") << true << QByteArray("1");
    QTest::newRow("commented-out key") << QByteArray("[Options]\n;left=1\n") << QByteArray("left") << false
                                       << QByteArray();
    QTest::newRow("no line break at the end")
        << QByteArray("[Options]\nleft=9") << QByteArray("left") << true << QByteArray("9");
    QTest::newRow("byte-order mark before the section")
        << QByteArray("\xEF\xBB\xBF[Options]\nleft=3\n") << QByteArray("left") << true << QByteArray("3");
    QTest::newRow("no section") << QByteArray() << QByteArray("left") << false << QByteArray();
}

void TProfileFileTest::ProfileValue() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(bool, found);
    QFETCH(QByteArray, value);
    const auto actual = medcalc::ProfileValue(text, "Options", key.toStdString());
    QCOMPARE(actual.has_value(), found);
    if (found) QCOMPARE(*actual, value);
}

void TProfileFileTest::ProfileInteger_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << QByteArray("120") << 120;
    QTest::newRow("plus sign") << QByteArray("+120") << 120;
    QTest::newRow("negative") << QByteArray("-40") << -40;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
    QTest::newRow("0x hex") << QByteArray("0x1f") << 31;
    QTest::newRow("0X hex") << QByteArray("0X10") << 16;
    QTest::newRow("negative hex") << QByteArray("-$10") << -16;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("smallest") << QByteArray("-2147483648") << -2147483647 - 1;
    QTest::newRow("largest hex") << QByteArray("$7FFFFFFF") << 2147483647;
    QTest::newRow("one past the largest") << QByteArray("2147483648") << 10;
    QTest::newRow("one past the smallest") << QByteArray("-2147483649") << 10;
    QTest::newRow("hex past the largest") << QByteArray("$80000000") << 10;
    QTest::newRow("very long") << QByteArray("99999999999999999999999") << 10;
    QTest::newRow("empty") << QByteArray() << 10;
    QTest::newRow("sign only") << QByteArray("-") << 10;
    QTest::newRow("prefix only") << QByteArray("$") << 10;
    QTest::newRow("0x only") << QByteArray("0x") << 10;
    QTest::newRow("letters") << QByteArray("abc") << 10;
    QTest::newRow("decimal fraction") << QByteArray("12.5") << 10;
    QTest::newRow("trailing letters") << QByteArray("12px") << 10;
    QTest::newRow("inner blank") << QByteArray("1 2") << 10;
    QTest::newRow("hex digits without prefix") << QByteArray("1F") << 10;
    QTest::newRow("bad hex digit") << QByteArray("$1G") << 10;
    QTest::newRow("two signs") << QByteArray("--1") << 10;
}

void TProfileFileTest::ProfileInteger() {
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    QCOMPARE(medcalc::ProfileInteger(value, 10), expected);
}

void TProfileFileTest::WithProfileValue_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("empty file") << QByteArray() << QByteArray("left") << QByteArray("[Options]\nleft=77\n");
    QTest::newRow("section appended after others") << QByteArray("; my notes\n[Other]\nx = 1\n") << QByteArray("left")
                                                   << QByteArray("; my notes\n[Other]\nx = 1\n[Options]\nleft=77\n");
    QTest::newRow("line break added before a new section")
        << QByteArray("[Other]\nx=1") << QByteArray("left") << QByteArray("[Other]\nx=1\n[Options]\nleft=77\n");
    QTest::newRow("value replaced in place")
        << QByteArray("[other]\nleft=5\n[OPTIONS]\n; c\nLeft = 5 \ntop=3\n") << QByteArray("left")
        << QByteArray("[other]\nleft=5\n[OPTIONS]\n; c\nleft=77\ntop=3\n");
    QTest::newRow("key added after the section's last line, before blanks")
        << QByteArray("[Options]\nleft=1\n\n[X]\ny=2\n") << QByteArray("top")
        << QByteArray("[Options]\nleft=1\ntop=77\n\n[X]\ny=2\n");
    QTest::newRow("key added to an empty section")
        << QByteArray("[Options]\n[X]\n") << QByteArray("top") << QByteArray("[Options]\ntop=77\n[X]\n");
    QTest::newRow("key added at the end without a line break")
        << QByteArray("[Options]\nleft=1") << QByteArray("top") << QByteArray("[Options]\nleft=1\ntop=77\n");
    QTest::newRow("last line ending in a lone carriage return")
        << QByteArray("[Options]\r\nx=1\r") << QByteArray("left") << QByteArray("[Options]\r\nx=1\r\nleft=77\r\n");
    QTest::newRow("new section after a lone carriage return")
        << QByteArray("[Other]\r\nx=1\r") << QByteArray("left")
        << QByteArray("[Other]\r\nx=1\r\n[Options]\r\nleft=77\r\n");
    QTest::newRow("CRLF file stays CRLF") << QByteArray("[Options]\r\nleft=1\r\n") << QByteArray("top")
                                          << QByteArray("[Options]\r\nleft=1\r\ntop=77\r\n");
    QTest::newRow("CRLF kept on a replaced line")
        << QByteArray("[Options]\r\nleft=1\r\n") << QByteArray("left") << QByteArray("[Options]\r\nleft=77\r\n");
}

void TProfileFileTest::WithProfileValue() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, after);
    QCOMPARE(medcalc::WithProfileValue(before, "Options", key.toStdString(), "77"), after);
}

void TProfileFileTest::ReadFromFile_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("missing file") << false << QByteArray() << 10 << 10;
    QTest::newRow("both keys") << true << QByteArray("[Options]\nleft=300\ntop=-20\n") << 300 << -20;
    QTest::newRow("only left") << true << QByteArray("[Options]\nleft=300\n") << 300 << 10;
    QTest::newRow("no section") << true << QByteArray("left=300\ntop=200\n") << 10 << 10;
    QTest::newRow("garbage") << true << QByteArray("[Options]\nleft=abc\ntop=1.5\n") << 10 << 10;
    QTest::newRow("hexadecimal") << true << QByteArray("[Options]\nleft=$100\ntop=0x20\n") << 256 << 32;
    QTest::newRow("out of range") << true << QByteArray("[Options]\nleft=4294967296\ntop=-2147483649\n") << 10 << 10;
    QTest::newRow("binary junk") << true << QByteArray("\x00\xFF[Options\n\x01=\x02", 14) << 10 << 10;
}

void TProfileFileTest::ReadFromFile() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, text);
    QFETCH(int, left);
    QFETCH(int, top);
    QTemporaryDir folder;
    const QString path = folder.filePath("medcalc.ini");
    if (exists) WriteAll(path, text);
    QCOMPARE(ReadProfileInteger(path, kPositionSection, kLeftKey, kDefaultPosition), left);
    QCOMPARE(ReadProfileInteger(path, kPositionSection, kTopKey, kDefaultPosition), top);
}

void TProfileFileTest::ReadWithFolderInTheWay() {
    QTemporaryDir folder;
    const QString path = folder.filePath("medcalc.ini");
    QVERIFY(QDir().mkdir(path));
    QCOMPARE(ReadProfileInteger(path, kPositionSection, kLeftKey, kDefaultPosition), 10);
}

void TProfileFileTest::WriteCreatesFileAndSection() {
    QTemporaryDir folder;
    const QString path = folder.filePath("medcalc.ini");
    QVERIFY(WriteProfileIntegers(path, kPositionSection, {{kLeftKey, -1280}, {kTopKey, 45}}));
    QCOMPARE(ReadAll(path), QByteArray("[Options]\nleft=-1280\ntop=45\n"));
}

void TProfileFileTest::WriteKeepsEverythingElse() {
    QTemporaryDir folder;
    const QString path = folder.filePath("medcalc.ini");
    const QByteArray before =
        "; written by hand\r\n\r\n[Colours]\r\nleft = blue ; not ours\r\n\r\n[options]\r\n"
        "TOP=1\r\n  extra = \"x\"\r\n\r\n[Last]\r\nleft=3\r\n";
    WriteAll(path, before);
    QVERIFY(WriteProfileIntegers(path, kPositionSection, {{kLeftKey, 640}, {kTopKey, 480}}));
    QCOMPARE(ReadAll(path),
             QByteArray("; written by hand\r\n\r\n[Colours]\r\nleft = blue ; not ours\r\n\r\n[options]\r\n"
                        "top=480\r\n  extra = \"x\"\r\nleft=640\r\n\r\n[Last]\r\nleft=3\r\n"));
}

// The unit lists' choices go into the same section as texts, in the same
// write as the position; a key already there is rewritten in its place.
void TProfileFileTest::WriteTextValues() {
    QTemporaryDir folder;
    const QString path = folder.filePath("medcalc.ini");
    WriteAll(path, "[Options]\nBilirubinUnit=umol/L\nleft=1\n");
    QVERIFY(WriteProfileValues(path, kPositionSection,
                               {{kLeftKey, "12"}, {"BilirubinUnit", "mg/dL"}, {"LeucocyteUnit", "/uL"}}));
    QCOMPARE(ReadAll(path), QByteArray("[Options]\nBilirubinUnit=mg/dL\nleft=12\nLeucocyteUnit=/uL\n"));
    const std::optional<QByteArray> text = ReadProfileFile(path);
    QVERIFY(text.has_value());
    QCOMPARE(medcalc::ProfileValue(*text, kPositionSection, "leucocyteunit"), std::optional<QByteArray>("/uL"));
    // No file, or a folder in its place: nothing read.
    QCOMPARE(ReadProfileFile(folder.filePath("missing.ini")), std::nullopt);
    QCOMPARE(ReadProfileFile(folder.path()), std::nullopt);
}

void TProfileFileTest::WriteWithFolderInTheWay() {
    QTemporaryDir folder;
    const QString path = folder.filePath("medcalc.ini");
    QVERIFY(QDir().mkdir(path));
    QVERIFY(!WriteProfileIntegers(path, kPositionSection, {{kLeftKey, 1}, {kTopKey, 2}}));
    QVERIFY(QFileInfo(path).isDir());
}

// A file size limit makes every write past it fail, even for root: the
// new text is longer than the limit, so writing it in place would leave a
// truncated file.
void TProfileFileTest::FailedWriteLeavesOldFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath("medcalc.ini");
    const QByteArray before = "[Options]\nleft=1\ntop=2\n; " + QByteArray(100, 'x') + "\n";
    WriteAll(path, before);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteProfileIntegers(path, kPositionSection, {{kLeftKey, 123456}, {kTopKey, 654321}});
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"medcalc.ini"});
}

void TProfileFileTest::IsSaveTemporaryName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("six letters and digits") << "medcalc.ini.Ab12xZ" << true;
    QTest::newRow("five") << "medcalc.ini.Ab12x" << false;
    QTest::newRow("seven") << "medcalc.ini.Ab12xZ9" << false;
    QTest::newRow("a backup") << "medcalc.ini.backup" << true;  // six letters: the pattern cannot tell
    QTest::newRow("a dash") << "medcalc.ini.Ab-2xZ" << false;
    QTest::newRow("no dot") << "medcalc.iniAb12xZZ" << false;
    QTest::newRow("another file's") << "medcalk.ini.Ab12xZ" << false;
    QTest::newRow("the file itself") << "medcalc.ini" << false;
    QTest::newRow("Cyrillic letters") << u"medcalc.ini.Ab12xЖ"_qs << false;
}

void TProfileFileTest::IsSaveTemporaryName() {
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(medcalc::IsSaveTemporaryName(name, "medcalc.ini"), expected);
}

// A save killed between writing its temporary file and renaming it leaves
// the temporary file; the next save removes it once it is old enough that
// no save can still be writing it, and nothing else.
void TProfileFileTest::SaveRemovesStaleTemporaries() {
    QTemporaryDir folder;
    const QString path = folder.filePath("medcalc.ini");
    const auto make = [&](const QString& name, qint64 ageSeconds) {
        WriteAll(folder.filePath(name), "[Options]\nleft=1\n");
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    };
    const qint64 old = kStaleTemporarySeconds + 3600;
    make("medcalc.ini.Stale1", old);
    make("medcalc.ini.Fresh1", 5);  // a save running right now elsewhere
    make("medcalc.ini.bak", old);
    make("other.ini.Stale2", old);
    make("target.txt", old);
    QVERIFY(QFile::link(folder.filePath("target.txt"), folder.filePath("medcalc.ini.Link01")));
    QVERIFY(QDir(folder.path()).mkdir("medcalc.ini.Fold01"));
    make("linked.txt", old);
    // A second name of another file (a hard link) is not a temporary file.
    QCOMPARE(::link(QFile::encodeName(folder.filePath("linked.txt")).constData(),
                    QFile::encodeName(folder.filePath("medcalc.ini.Hard02")).constData()),
             0);

    QVERIFY(WriteProfileIntegers(path, "Options", {{"left", 5}}));
    QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left,
             (QStringList{"linked.txt", "medcalc.ini", "medcalc.ini.Fold01", "medcalc.ini.Fresh1", "medcalc.ini.Hard02",
                          "medcalc.ini.Link01", "medcalc.ini.bak", "other.ini.Stale2", "target.txt"}));
    QCOMPARE(ReadAll(path), QByteArray("[Options]\nleft=5\n"));
}

void TProfileFileTest::PositionFilePath_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build folder") << "/home/u/build/app/medcalc" << true << "/home/u/build/app/medcalc.ini";
    QTest::newRow("last extension replaced") << "/opt/Med/Calc.exe" << true << "/opt/Med/Calc.ini";
    QTest::newRow("only the last extension") << "/opt/Med/calc.v2.bin" << true << "/opt/Med/calc.v2.ini";
    QTest::newRow("dot in the folder only") << "/opt/v1.2/medcalc" << true << "/opt/v1.2/medcalc.ini";
    QTest::newRow("renamed copy has its own file") << "/opt/Med/calc-copy" << true << "/opt/Med/calc-copy.ini";
    QTest::newRow("installed: configuration folder")
        << "/usr/bin/medcalc" << false << "/home/u/.config/medcalc/medcalc.ini";
}

void TProfileFileTest::PositionFilePath() {
    QFETCH(QString, executable);
    QFETCH(bool, writable);
    QFETCH(QString, expected);
    QCOMPARE(medcalc::PositionFilePath(executable, writable, "/home/u/.config/medcalc"), expected);
}

QTEST_APPLESS_MAIN(TProfileFileTest)
#include "ProfileFileTest.moc"
