// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The position file under faults: unusual contents, permissions, a full
// disk and a process killed in the middle of a save. In every case: no
// crash, no message, and nothing else in the file lost; a save leaves
// either the old file or the new one, never a truncated one.
#include <algorithm>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "PositionFile.h"
#include "ProfileFile.h"
#include "TestFiles.h"

using namespace medcalc;
using test::ReadAll;
using test::WriteAll;

namespace {

bool Save(const QString& path, int left, int top) {
    return WriteProfileIntegers(path, kPositionSection, {{kLeftKey, left}, {kTopKey, top}});
}

int Read(const QString& path, std::string_view key) { return ReadProfileInteger(path, kPositionSection, key, 10); }

}  // namespace

class TPositionFaultTest : public QObject {
    Q_OBJECT
private slots:
    void init() { FFolder = std::make_unique<QTemporaryDir>(); }
    void ContentsKeptByteForByte_data();
    void ContentsKeptByteForByte();
    void BinaryGarbageOfTenMegabytes();
    void ReadOnlyFileAndFolder_data();
    void ReadOnlyFileAndFolder();
    void FullDisk();
    void KilledDuringSave();

private:
    QString Path() const { return FFolder->filePath("medcalc.ini"); }
    std::unique_ptr<QTemporaryDir> FFolder;
};

void TPositionFaultTest::ContentsKeptByteForByte_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("left");  // as read before the save
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("byte-order mark and CRLF") << QByteArray("\xEF\xBB\xBF[Options]\r\nleft=1\r\ntop=2\r\n") << 1
                                              << QByteArray("\xEF\xBB\xBF[Options]\r\nleft=55\r\ntop=66\r\n");
    QTest::newRow("no final line break") << QByteArray("[Options]\nleft=1") << 1
                                         << QByteArray("[Options]\nleft=55\ntop=66\n");
    QTest::newRow("duplicate sections and keys: the first wins")
        << QByteArray("[Options]\nleft=1\nleft=2\n[options]\ntop=3\n") << 1
        << QByteArray("[Options]\nleft=55\nleft=2\ntop=66\n[options]\ntop=3\n");
    QTest::newRow("comments, blanks and other sections")
        << QByteArray("; mine\n\n[A]\nk = v\n\n[Options]\n top = 4 \n\n[B]\n") << 10
        << QByteArray("; mine\n\n[A]\nk = v\n\n[Options]\ntop=66\nleft=55\n\n[B]\n");
}

void TPositionFaultTest::ContentsKeptByteForByte() {
    QFETCH(QByteArray, before);
    QFETCH(int, left);
    QFETCH(QByteArray, after);
    WriteAll(Path(), before);
    QCOMPARE(Read(Path(), kLeftKey), left);
    QVERIFY(Save(Path(), 55, 66));
    QCOMPARE(ReadAll(Path()), after);
}

void TPositionFaultTest::BinaryGarbageOfTenMegabytes() {
    QByteArray garbage(10 * 1024 * 1024, '\0');
    quint32 state = 12345;
    for (char& byte : garbage) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    garbage.replace('[', '(');  // no section can start by chance
    WriteAll(Path(), garbage);
    QCOMPARE(Read(Path(), kLeftKey), 10);
    QCOMPARE(Read(Path(), kTopKey), 10);
    QVERIFY(Save(Path(), 7, 8));
    const QByteArray after = ReadAll(Path());
    QVERIFY(after.startsWith(garbage));
    QCOMPARE(Read(Path(), kLeftKey), 7);
    QCOMPARE(Read(Path(), kTopKey), 8);
}

void TPositionFaultTest::ReadOnlyFileAndFolder_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
}

// Root may write anyway; either way nothing is lost and nothing breaks.
void TPositionFaultTest::ReadOnlyFileAndFolder() {
    QFETCH(bool, folder);
    const QByteArray before = "; keep me\n[Options]\nleft=1\ntop=2\n[Other]\nx=y\n";
    WriteAll(Path(), before);
    const QByteArray target = folder ? QFile::encodeName(FFolder->path()) : QFile::encodeName(Path());
    QCOMPARE(chmod(target.constData(), folder ? 0555 : 0444), 0);
    const bool written = Save(Path(), 30, 40);
    chmod(target.constData(), folder ? 0755 : 0644);
    const QByteArray after = ReadAll(Path());
    if (written) {
        QCOMPARE(after, QByteArray("; keep me\n[Options]\nleft=30\ntop=40\n[Other]\nx=y\n"));
    } else {
        QCOMPARE(after, before);
    }
    QCOMPARE(QDir(FFolder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"medcalc.ini"});
}

// A full disk: a small tmpfs in a mount namespace of a child process. The
// old file stays whole and the save reports failure.
void TPositionFaultTest::FullDisk() {
    const QByteArray mountPoint = QFile::encodeName(FFolder->filePath("disk"));
    QVERIFY(QDir().mkdir(FFolder->filePath("disk")));
    const QString path = FFolder->filePath("disk/medcalc.ini");
    const QByteArray before = "[Options]\nleft=1\ntop=2\n; " + QByteArray(3000, 'x') + "\n";
    constexpr int kNoNamespace = 77, kFailed = 1, kPassed = 0;
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=12k") != 0) {
            _exit(kNoNamespace);
        }
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(before) != before.size()) _exit(kFailed);
        }
        // Fill the rest of the disk.
        QFile filler(FFolder->filePath("disk/filler"));
        if (!filler.open(QIODevice::WriteOnly)) _exit(kFailed);
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        const bool written = Save(path, 123, 456);
        _exit(!written && ReadAll(path) == before ? kPassed : kFailed);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) QSKIP("no mount namespace here: cannot make a small disk");
    QCOMPARE(WEXITSTATUS(status), kPassed);
}

// A child saves over and over and is killed after a delay. The delays are
// scaled to how long a save takes on this run (a sanitizer build on a busy
// machine is many times slower) and grow until enough kills have landed
// both inside the first save (the old text is left) and after at least
// one save went through (a new text), so the kill lands at every step of a
// save whatever the speed. The file is always either the old text or a
// completely new one.
void TPositionFaultTest::KilledDuringSave() {
    const QByteArray before = "; notes\n[Options]\nleft=1\ntop=2\n[Other]\n" + QByteArray(2000, 'n') + "\n";
    // How long one save takes here, measured in this process.
    constexpr int kTimedSaves = 20;
    WriteAll(Path(), before);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kTimedSaves; ++i) QVERIFY(Save(Path(), 100 + i, 200 + i));
    qint64 stepNs = std::max<qint64>(timer.nsecsElapsed() / kTimedSaves / 8, 1000);

    constexpr int kWanted = 20;          // kills of each kind
    constexpr int kStepsPerSweep = 32;   // a sweep spans four saves' time
    constexpr int kMaxRounds = 4000;     // a bound, not an expectation
    int keptOld = 0, wroteNew = 0, round = 0;
    for (; round < kMaxRounds && (keptOld < kWanted || wroteNew < kWanted); ++round) {
        // A whole sweep without a save going through: the child is slower
        // than measured, so stretch the delays.
        if (round > 0 && round % kStepsPerSweep == 0 && wroteNew == 0) stepNs *= 2;
        WriteAll(Path(), before);
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            close(ready[0]);
            const char go = 'g';
            if (write(ready[1], &go, 1) != 1) _exit(1);
            for (int i = 0;; ++i) Save(Path(), 100 + i % 900, 200 + i % 700);
        }
        close(ready[1]);
        char go = 0;
        const ssize_t got = read(ready[0], &go, 1);  // the child is about to save
        close(ready[0]);
        const qint64 delayNs = (round % kStepsPerSweep) * stepNs;
        const timespec delay{static_cast<time_t>(delayNs / 1000000000), static_cast<long>(delayNs % 1000000000)};
        if (got == 1) nanosleep(&delay, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(got, ssize_t{1});

        const QByteArray after = ReadAll(Path());
        // Leftover temporary files of a killed save are the only other files.
        for (const QString& name : QDir(FFolder->path()).entryList(QDir::Files | QDir::Hidden)) {
            if (name != "medcalc.ini") QVERIFY2(name.startsWith("medcalc.ini"), qPrintable(name));
        }
        if (after == before) {
            ++keptOld;
            continue;
        }
        ++wroteNew;
        QVERIFY2(after.startsWith("; notes\n[Options]\nleft=1"), after.left(40).constData());
        QVERIFY(after.endsWith("[Other]\n" + QByteArray(2000, 'n') + "\n"));
        const int left = Read(Path(), kLeftKey), top = Read(Path(), kTopKey);
        QVERIFY2(left >= 100 && left < 1000 && top >= 200 && top < 900, after.left(60).constData());
    }
    qInfo("%d rounds, delay step %lld ns: %d kills kept the old text, %d left a new one", round,
          static_cast<long long>(stepNs), keptOld, wroteNew);
    QVERIFY2(keptOld > 0, "no kill landed inside the first save");
    QVERIFY2(wroteNew > 0, "no kill landed after a save had gone through");
}

QTEST_MAIN(TPositionFaultTest)
#include "PositionFaultTest.moc"
