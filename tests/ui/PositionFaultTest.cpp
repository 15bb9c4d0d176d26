// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The position file under faults: unusual contents, a size past the limit,
// permissions (as a user and as root), links, the owner and mode of the
// file, a full disk and a process killed in the middle of a save. In every case: no
// crash, no message, and nothing else in the file lost; a save leaves
// either the old file or the new one, never a truncated one.
#include <grp.h>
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
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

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

// The first bytes of a file.
QByteArray ReadHead(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray("<none>");
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

}  // namespace

class TPositionFaultTest : public QObject {
    Q_OBJECT
private slots:
    void init() { FFolder = std::make_unique<QTemporaryDir>(); }
    void ContentsKeptByteForByte_data();
    void ContentsKeptByteForByte();
    void BinaryGarbage();
    void SizeLimit_data();
    void SizeLimit();
    void ReadOnlyFileAndFolder_data();
    void ReadOnlyFileAndFolder();
    void Links_data();
    void Links();
    void OwnerAndModeKept_data();
    void OwnerAndModeKept();
    void FullDisk();
    void KilledDuringSave();

private:
    QString Path() const { return FFolder->filePath("medcalc.ini"); }
    // Hands the test folder and the position file to nobody:nogroup when
    // running as root, so that an unprivileged child can use them.
    void GiveToUnprivilegedUser();
    // The body's answer (1 true, 0 false), run as nobody in a child process
    // when asked and running as root, else here; -1 when the child failed.
    static int RunAs(bool unprivileged, const std::function<bool()>& body);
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

void TPositionFaultTest::BinaryGarbage() {
    QByteArray garbage(kMaxProfileFileSize - 64, '\0');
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

// A file larger than the limit is neither read nor replaced; a sparse file
// of 2 GiB is not read into memory.
void TPositionFaultTest::SizeLimit_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("keys");  // at the start of the file
    QTest::addColumn<int>("left");         // as read
    QTest::addColumn<bool>("saved");
    const QByteArray both = "[Options]\nleft=5\ntop=6\n";
    QTest::newRow("exactly the limit: read, keys rewritten in place")
        << qint64(kMaxProfileFileSize) << both << 5 << true;
    QTest::newRow("one byte over: defaults, file left alone") << qint64(kMaxProfileFileSize + 1) << both << 10 << false;
    QTest::newRow("a save that would pass the limit: file left alone")
        << qint64(kMaxProfileFileSize - 2) << QByteArray("[Options]\nleft=5\n") << 5 << false;
    QTest::newRow("2 GiB, sparse") << (qint64(2) << 30) << both << 10 << false;
}

void TPositionFaultTest::SizeLimit() {
    QFETCH(qint64, size);
    QFETCH(QByteArray, keys);
    QFETCH(int, left);
    QFETCH(bool, saved);
    {
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(keys + "; "), keys.size() + 2);
        if (size <= kMaxProfileFileSize + 1) {
            const QByteArray filler(size - keys.size() - 3, 'x');
            QCOMPARE(file.write(filler + "\n"), filler.size() + 1);
        } else {
            QVERIFY(file.resize(size));  // a hole: no disk space used
        }
    }
    const QByteArray head = ReadHead(Path());
    QCOMPARE(Read(Path(), kLeftKey), left);
    QCOMPARE(Save(Path(), 7, 8), saved);
    QCOMPARE(QFileInfo(Path()).size(), size);
    QByteArray expected = head;
    if (saved) expected.replace("left=5\ntop=6", "left=7\ntop=8");
    QCOMPARE(ReadHead(Path()), expected);
}

// The permission rows run as an unprivileged user (nobody, in a child
// process, when the test runs as root), and again as root where it does:
// neither writes into a read-only file or folder, root's power to write
// past the bits notwithstanding.
void TPositionFaultTest::ReadOnlyFileAndFolder_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("asRoot");
    QTest::newRow("read-only file, as a user") << false << false;
    QTest::newRow("read-only folder, as a user") << true << false;
    QTest::newRow("read-only file, as root") << false << true;
    QTest::newRow("read-only folder, as root") << true << true;
}

void TPositionFaultTest::ReadOnlyFileAndFolder() {
    QFETCH(bool, folder);
    QFETCH(bool, asRoot);
    if (asRoot && geteuid() != 0) QSKIP("not running as root");
    const QByteArray before = "; keep me\n[Options]\nleft=1\ntop=2\n[Other]\nx=y\n";
    WriteAll(Path(), before);
    if (!asRoot) GiveToUnprivilegedUser();
    const QByteArray target = folder ? QFile::encodeName(FFolder->path()) : QFile::encodeName(Path());
    QCOMPARE(chmod(target.constData(), folder ? 0555 : 0444), 0);
    const QString path = Path();
    const int written = RunAs(!asRoot, [path] { return Save(path, 30, 40); });
    chmod(target.constData(), folder ? 0755 : 0644);
    QCOMPARE(written, 0);
    QCOMPARE(ReadAll(Path()), before);
    QCOMPARE(QDir(FFolder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"medcalc.ini"});
}

// A symbolic link in the file's place stays a link to the same file, whose
// text is replaced; a hard link is split: the position file gets the new
// text, the other name keeps the old.
void TPositionFaultTest::Links_data() {
    QTest::addColumn<bool>("symbolic");
    QTest::newRow("symbolic link") << true;
    QTest::newRow("hard link") << false;
}

void TPositionFaultTest::Links() {
    QFETCH(bool, symbolic);
    const QByteArray before = "; mine\n[Options]\nleft=1\ntop=2\n";
    const QByteArray after = "; mine\n[Options]\nleft=30\ntop=40\n";
    QVERIFY(QDir().mkdir(FFolder->filePath("real")));
    const QString other = FFolder->filePath("real/medcalc.ini");
    WriteAll(other, before);
    if (symbolic) {
        QVERIFY(QFile::link("real/medcalc.ini", Path()));
    } else {
        QCOMPARE(link(QFile::encodeName(other).constData(), QFile::encodeName(Path()).constData()), 0);
    }
    QVERIFY(Save(Path(), 30, 40));
    QCOMPARE(ReadAll(Path()), after);
    if (symbolic) {
        QVERIFY(QFileInfo(Path()).isSymLink());
        QCOMPARE(QFileInfo(Path()).symLinkTarget(), other);
        QCOMPARE(ReadAll(other), after);
    } else {
        QVERIFY(!QFileInfo(Path()).isSymLink());
        QCOMPARE(ReadAll(other), before);
    }
}

// The saved file keeps the old one's owner and mode: root saving a user's
// file leaves it the user's, readable and writable by the user alone.
void TPositionFaultTest::OwnerAndModeKept_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");  // the file belongs to nobody:nogroup; needs root
    QTest::newRow("mode 0640") << 0640 << false;
    QTest::newRow("mode 0604") << 0604 << false;
    QTest::newRow("a user's file of mode 0600, saved by root") << 0600 << true;
    QTest::newRow("a user's file of mode 0664, saved by root") << 0664 << true;
}

void TPositionFaultTest::OwnerAndModeKept() {
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    if (otherOwner && geteuid() != 0) QSKIP("not running as root: cannot give a file away");
    WriteAll(Path(), "[Options]\nleft=1\ntop=2\n");
    const QByteArray name = QFile::encodeName(Path());
    if (otherOwner) QCOMPARE(chown(name.constData(), kNobody, kNogroup), 0);
    QCOMPARE(chmod(name.constData(), mode_t(mode)), 0);
    struct stat before {};
    QCOMPARE(stat(name.constData(), &before), 0);
    QVERIFY(Save(Path(), 30, 40));
    struct stat after {};
    QCOMPARE(stat(name.constData(), &after), 0);
    QVERIFY(after.st_ino != before.st_ino);  // a new file took its place
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(int(after.st_mode & 07777), mode);
    QCOMPARE(ReadAll(Path()), QByteArray("[Options]\nleft=30\ntop=40\n"));
}

void TPositionFaultTest::GiveToUnprivilegedUser() {
    if (geteuid() != 0) return;
    for (const QString& path : {FFolder->path(), Path()}) {
        QCOMPARE(chown(QFile::encodeName(path).constData(), kNobody, kNogroup), 0);
    }
}

int TPositionFaultTest::RunAs(bool unprivileged, const std::function<bool()>& body) {
    if (!unprivileged || geteuid() != 0) return body() ? 1 : 0;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
            setresuid(kNobody, kNobody, kNobody) != 0) {
            _exit(3);
        }
        _exit(body() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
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

    constexpr int kWanted = 20;         // kills of each kind
    constexpr int kStepsPerSweep = 32;  // a sweep spans four saves' time
    constexpr int kMaxRounds = 4000;    // a bound, not an expectation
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
